// The images of ks1c.icn, in the order of assets/icons/ks1c.icons.
#pragma once

namespace kestrel {

// Numbers the images upwards from 1 without gaps, so that menu code can ask for an icon by name.
// Every value follows from its position, so an entry put in or moved renumbers those after it.
enum MenuIcon : int {
    kIconEdit = 1,
    kIconPrepare,
    kIconComplete,
    kIconUtilities,
    kIconJobs,
    kIconHelp,
    kIconDeleteEdls,
    kIconLabels,
    kIconReports,
    kIconEffectMaintenance,
    kIconCopyEdls,
    kIconOnLine,
    kIconAssemble,
    kIconCleanEdl,
    kIconDeleteAvs,
    kIconCopy,
    kIconChangeOptical,
    kIconSceneLogs,
    kIconUltraQv,
    kIconDelete,
    kIconSystem,
    kIconBackup,
    kIconRestore,
    kIconExportStill,
    kIconDeleteUltraQv,
    kIconDeleteOverlays,
    kIconSetup,
    kIconFormatDisks,
    kIconDigitizerSettings,
};

}  // namespace kestrel
