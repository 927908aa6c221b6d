// The toolkit's last-error word. It is never cleared, and the fatal stop prints it.
#pragma once

namespace kestrel {

// The high byte is the family.
enum class UiError {
    None = 0,

    SaveUnderNoFile = 0x101,
    SaveUnderNoSlot = 0x102,
    SaveUnderWrongStore = 0x103,
    SaveUnderGrowWithoutFile = 0x104,
    SaveUnderFileFailed = 0x105,
    SaveUnderNoMemory = 0x106,
    SaveUnderEmsFailed = 0x107,
    SaveUnderNoEmsDriver = 0x108,
    SaveUnderEmsExhausted = 0x109,

    NoMouse = 0x204,
    NoWindowSlot = 0x211,
    NoDesktop = 0x212,

    ImageSetUnreadable = 0x301,
    ImageSetBadMagic = 0x302,
    ImageSetBadPixels = 0x303,
    ImageSetNoSlot = 0x304,

    ControlCountMismatch = 0x403,
    BadBarOrientation = 0x411,
    FormNotLaidOut = 0x412,
    NoImageSet = 0x413,
    FormAlreadyShown = 0x415,

    TooManyBusyBoxes = 0x601,

    StyleValueOutOfRange = 0x702,
    BadCount = 0x703,
    StyleFileShort = 0x704,
};

UiError ui_error_code();
void ui_set_error_code(UiError code);

}  // namespace kestrel
