// Open files, and helpers for whole files. Paths are DOS paths ("C:\JOB\REEL001.DBF", "undo\undo01.edl")
// in either case; LPT1, LPT2, CON and NUL name devices. dos_last_error() tells why a call failed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/directory.h"
#include "platform/dos/error.h"

namespace kestrel {

enum class OpenMode {
    Read,    // must exist
    Update,  // must exist; read and write
    Create,  // made, or emptied at once; read and write
    Append,  // as Create, but keeps an existing file and starts at its end
    // As Create, but the old file stays as it is until close() swaps the new one in, in one step. After a
    // failed write, a crash, or destruction without close(), nothing has changed. To save several files
    // together, write and flush() them all, then close() them all.
    Replace,
};

// In a text file a '\n' is stored as CR LF, and Ctrl-Z ends the text.
enum class FileKind { Binary, Text };

// Writes are buffered, so a full disk may show only in flush() or close(). A failed write is remembered:
// it is enough to test close().
class DosFile {
public:
    static std::optional<DosFile> open(std::string_view path, OpenMode mode,
                                       FileKind kind = FileKind::Binary);
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile();

    // The number of bytes read; fewer than asked for at the end of the file or on a fault (see failed()).
    size_t read(std::span<uint8_t> buffer);
    bool read_exact(std::span<uint8_t> buffer);
    bool read_at(uint32_t position, std::span<uint8_t> buffer);  // seek, then read_exact
    std::optional<std::string> read_line();                      // without its line end; nothing at the end

    bool write(std::span<const uint8_t> bytes);
    bool write(std::string_view text);
    bool write_at(uint32_t position, std::span<const uint8_t> bytes);  // seek, then write
    bool write_line(std::string_view text);                            // adds the '\n'

    void seek(uint32_t position);  // writing beyond the end fills the gap with zeros
    uint32_t position() const;
    uint32_t size() const;
    bool truncate(uint32_t size);
    void set_stamp(DosStamp stamp);  // for what is written, in place of the time of writing

    bool failed() const;  // a read or write met a fault; the end of the file is none
    bool flush();
    bool close();  // true when everything ever written has reached the disk

private:
    struct State;
    explicit DosFile(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

std::optional<std::vector<uint8_t>> dos_read_file(std::string_view path);
std::optional<std::string> dos_read_text(std::string_view path);  // lines end in '\n'
std::optional<std::vector<std::string>> dos_read_lines(std::string_view path);

// These replace the file in one step; on failure the old one is untouched.
bool dos_write_file(std::string_view path, std::span<const uint8_t> bytes);
bool dos_write_text(std::string_view path, std::string_view text);
bool dos_copy_file(std::string_view from, std::string_view to);  // keeps the time stamp

// Copies a file into the studio's exports/ folder, never over an earlier copy. The copy's name, in lower
// case as new files on a floppy are, carries the job's folder: "holiday-edl001.avi" for
// C:\HOLIDAY\EDL001.AVI, and "holiday-edl001-2.avi" and on when that is taken. Gives that name.
std::optional<std::string> dos_export_file(std::string_view path);

enum class FileTransfer { Done = 0, Missing = 1, NotOpened = 2, Incomplete = 3 };
FileTransfer sys_load_file(std::string_view path, std::vector<uint8_t>& contents);  // empty is Missing
FileTransfer sys_save_file(std::string_view path, std::span<const uint8_t> contents);

// The BIOS status byte of a printer (0 = LPT1, 1 = LPT2).
constexpr uint8_t kPrinterNotBusy = 0x80;
uint8_t dos_printer_status(int port);

}  // namespace kestrel
