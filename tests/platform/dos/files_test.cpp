// Paths, searches, text files, floppies, devices, the console and the command interpreter.
#include <gtest/gtest.h>

#include "platform/dos/console.h"
#include "platform/dos/faults.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/graphics/outside.h"
#include "small_disks.h"
#include "support/host.h"
#include "support/relay.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

// A test gets a Dos object of its own, and with it a new workstation on small disks.
struct Dos : testing::Test {
    TestWorkstation workstation{small_disks()};

    // A file's text is its own path, so a later check can tell by the text which file was read and
    // by its length how big it is: "plain" holds 5 bytes. A failed ASSERT leaves this helper but
    // not the test that called it.
    static void make_files(std::initializer_list<const char*> paths) {
        for (const char* path : paths) ASSERT_TRUE(dos_write_text(path, path)) << path;
    }

    // Puts a space after each name, the last one too, so expected lists end in a space and a
    // search without a match gives "". sys_find_next takes no argument: it goes on with the search
    // that sys_find_first began.
    static std::string names(std::string_view pattern) {
        std::string list;
        for (auto name = sys_find_first(pattern); name; name = sys_find_next()) list += *name + ' ';
        return list;
    }
};

TEST_F(Dos, PathsAreCompletedFromEachDrivesDirectory) {
    ASSERT_TRUE(dos_make_dir("job") && dos_make_dir("d:other"));
    // Changing the directory of D: does not change the current drive, so the next check still
    // finds C:\JOB.
    ASSERT_TRUE(dos_change_dir("\\job") && dos_change_dir("d:other"));
    EXPECT_EQ(sys_current_dir(), "C:\\JOB");
    // An empty second string means that the path is refused. "..\\..\\x" climbs above the root
    // from \JOB, while "muchtoolong.text" is cut to eight and three characters instead of being
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"reel001.dbf", "C:\\JOB\\REEL001.DBF"},
        {"d:x", "D:\\OTHER\\X"},
        {"../a/./b", "C:\\A\\B"},
        {"muchtoolong.text", "C:\\JOB\\MUCHTOOL.TEX"},
        {"..\\..\\x", ""},
        {"q:x", ""},
        {"a b", ""},
        {"a.b.c", ""},
        {"a*", ""},
    };
    for (const auto& [path, full] : cases) EXPECT_EQ(dos_full_path(path).value_or(""), full) << path;
    EXPECT_FALSE(dos_set_drive('E'));
    EXPECT_FALSE(dos_change_dir("missing"));
    // \job is empty but is still the current directory, and that alone keeps it from being
    // removed.
    EXPECT_FALSE(dos_remove_dir("\\job"));
    EXPECT_FALSE(dos_make_dir(""));
    EXPECT_FALSE(dos_make_dir("lpt1"));
}

TEST_F(Dos, SearchesFollowDosWildcards) {
    make_files({"reel001.dbf", "reel01.dbf", "reel0001.dbf", "aud1001.mix", "plain"});
    dos_make_dir("reel002.dbf");
    EXPECT_EQ(names("REEL???.dbf"), "REEL001.DBF REEL01.DBF ");
    EXPECT_EQ(names("c:\\*001*.M*"), "AUD1001.MIX ");
    // Without a dot the pattern asks for an empty extension, so the .DBF and .MIX files stay out.
    EXPECT_EQ(names("*"), "PLAIN ");
    EXPECT_EQ(sys_file_size("plain"), 5);
    EXPECT_EQ(sys_file_size("missing"), -1);

    // Q: does not exist and must be passed over, not end the search. "plain" lies on both drives
    // and the current directory wins; "font" is found through the last PATH entry.
    machine_setenv("PATH", "Q:\\;D:\\");
    make_files({"d:\\plain", "d:\\font"});
    EXPECT_EQ(sys_find_file("plain"), "C:\\plain");
    EXPECT_EQ(sys_find_file("font"), "D:\\font");
    EXPECT_FALSE(sys_find_file("missing"));
}

TEST_F(Dos, WholeFilesNamesAndPathListsAsProgramsUseThem) {
    const std::string font = pattern(16385, 1);  // one byte more than a piece of the original reader
    ASSERT_EQ(sys_save_file("font.iss", text_bytes(font)), FileTransfer::Done);
    Bytes loaded;
    EXPECT_EQ(sys_load_file("font.iss", loaded), FileTransfer::Done);
    EXPECT_EQ(bytes_text(loaded), font);
    make_files({"empty"});
    // Saving no bytes over the five already there leaves a file of length zero, which
    // sys_load_file then reports as Missing, just like a file that does not exist.
    ASSERT_EQ(sys_save_file("empty", {}), FileTransfer::Done);
    const std::pair<const char*, FileTransfer> loads[] = {{"empty", FileTransfer::Missing},
                                                          {"missing", FileTransfer::Missing},
                                                          {"q:\\x", FileTransfer::Missing}};
    for (const auto& [path, result] : loads) EXPECT_EQ(sys_load_file(path, loaded), result) << path;
    EXPECT_EQ(sys_save_file("q:\\x", text_bytes("x")), FileTransfer::NotOpened);
    // Earlier faults strike the directory, and the file is missing or cannot be opened.
    FileTransfer damaged = FileTransfer::Missing;
    // Lets one more read succeed on each pass until the fault falls in the file's own data. A load
    // that ends with Done stops the loop too, and then the check below fails.
    for (uint32_t healthy = 0; damaged == FileTransfer::Missing || damaged == FileTransfer::NotOpened;
         ++healthy) {
        dos_inject_fault(DiskFault::FailedRead, healthy);
        damaged = sys_load_file("font.iss", loaded);
    }
    EXPECT_EQ(damaged, FileTransfer::Incomplete);
    dos_inject_fault(DiskFault::FailedWrite, 0);
    EXPECT_EQ(sys_save_file("font.iss", text_bytes("new")), FileTransfer::Incomplete);
    EXPECT_EQ(dos_read_text("font.iss"), font) << "a failed save keeps the old file";

    EXPECT_EQ(sys_count_files("*.iss"), 1);
    // "*.*" also counts EMPTY, which has no extension; the second file is FONT.ISS.
    EXPECT_EQ(sys_count_files("*.*"), 2);
    std::vector<std::string> names = {"b", "B", "ab", "a", "A1"};
    sys_sort_names(names);
    // Names are ordered by character code with case kept, so capitals come before small letters
    // and "B" before "a".
    EXPECT_EQ(names, (std::vector<std::string>{"A1", "B", "a", "ab", "b"}));
    for (const auto& [path, name] :
         {std::pair{"C:\\JOB\\REEL.DBF", "REEL.DBF"}, {"A:X", "X"}, {"plain", "plain"}}) {
        EXPECT_EQ(sys_file_name_part(path), name);
    }

    machine_setenv("PATH", "C:\\KESTREL;D:\\");
    const std::optional<std::string> path = sys_env_path();
    ASSERT_TRUE(path);
    // sys_path_next takes the first entry off the view it is given. The view points into *path, so
    // path has to live as long as list does.
    std::string_view list = *path;
    EXPECT_EQ(sys_path_next(list), "C:\\KESTREL");
    EXPECT_EQ(sys_path_next(list), "D:\\");
    EXPECT_EQ(list, "");
}

TEST_F(Dos, TextFilesTranslateLineEnds) {
    // With 32767 letters in front, the first CR is byte 32768 and its LF byte 32769, so the pair
    // lies across a 32 KiB boundary.
    const std::string across_the_buffer(32 * 1024 - 1, 'x');
    // The h ends the escape \x1A. A following word that began with a to f would be taken for more
    // hex digits.
    ASSERT_TRUE(dos_write_text("t", across_the_buffer + "\n\nlast\x1Ahidden"));
    EXPECT_EQ(bytes_text(*dos_read_file("t")), across_the_buffer + "\r\n\r\nlast\x1Ahidden");
    // Reading lines stops at \x1A, although the bytes after it are in the file.
    EXPECT_EQ(dos_read_lines("t"), (std::vector<std::string>{across_the_buffer, "", "last"}));

    dos_inject_fault(DiskFault::FailedRead, 2);
    EXPECT_FALSE(dos_read_lines("t")) << "half a file must not pass for the whole";
}

TEST_F(Dos, AnUnfinishedReplacementChangesNothing) {
    for (const char* path : {"c:list", "a:list"}) {
        make_files({path});
        // The opened file is a temporary that goes away at the end of this statement without
        // having been completed, so the 100,000 bytes must not replace the old text.
        DosFile::open(path, OpenMode::Replace)->write(pattern(100'000, 1));
        EXPECT_EQ(dos_read_text(path), path);
    }
    // One entry means that no partly written file was left beside the old one. The floppy is a
    // host directory and can be listed; C: is an image, so its structure is checked instead.
    EXPECT_EQ(std::distance(fs::directory_iterator(workstation.studio() / "floppy-a"), {}), 1);
    EXPECT_EQ(disk_image_faults(workstation.studio() / "c.img"), "");
}

TEST_F(Dos, AFileBeingWrittenCannotBeTakenAway) {
    const auto writer = DosFile::open("busy", OpenMode::Create);
    // All three calls have to return false, so none is skipped by the || and the error read next
    // is that of dos_write_text. The file stays busy because writer lives to the end of the test.
    EXPECT_FALSE(dos_remove("busy") || dos_rename("busy", "other") || dos_write_text("busy", ""));
    EXPECT_EQ(dos_last_error(), DosError::FileInUse);
}

TEST_F(Dos, FloppiesGiveUniqueShortNamesAndHideLinks) {
    const fs::path floppy = workstation.studio() / "floppy-a";
    for (const char* name :
         {"My long list.edl", "My long list 2.edl", "mylong~1.edl", "Cut.EDL", "cut.edl"}) {
        write_host_file(floppy / name, name);
    }
    fs::create_directory_symlink(workstation.studio(), floppy / "out");
    fs::create_symlink(workstation.studio() / "kssys.ini", floppy / "link");
    // Short names are given in the byte order of the host names, capitals first. MYLONG~1 belongs
    // to the file really called that, so the long names get ~2 and ~3, the one with " 2" first
    // because a space sorts before a dot.
    EXPECT_EQ(names("a:*.*"), "CUT.EDL MYLONG~2.EDL MYLONG~3.EDL CUT~1.EDL MYLONG~1.EDL ");
    EXPECT_EQ(dos_read_text("a:mylong~3.edl"), "My long list.edl");
    for (const char* path : {"a:out\\kssys.ini", "a:link", "a:..\\kssys.ini"}) {
        EXPECT_FALSE(DosFile::open(path, OpenMode::Append)) << path;
    }

    fs::remove_all(floppy);
    // Set before the search, so that the error of the drive whose directory is gone can be read
    // afterwards.
    sys_crit_error_hook();
    EXPECT_EQ(names("a:*.*"), "");
    EXPECT_EQ(sys_crit_error_state().error_code, 2);
}

TEST_F(Dos, PrintersAndExportsArriveInTheStudio) {
    EXPECT_TRUE(dos_printer_status(1) & kPrinterNotBusy);
    // Both spellings name one printer, and the second text is added to the first, where a disk
    // file would have been replaced.
    EXPECT_TRUE(dos_write_text("LPT2", "one\n") && dos_write_text("lpt2:", "two\n"));
    EXPECT_EQ(read_host_file(workstation.studio() / "printer/lpt2.txt"), "one\r\ntwo\r\n");

    // A copy carries its job's name, and never replaces an earlier one.
    const std::string film = pattern(2'500'000, 1);
    ASSERT_TRUE(dos_write_text("FILM.AVI", film));
    EXPECT_EQ(dos_export_file("C:\\FILM.AVI"), "film.avi");
    ASSERT_TRUE(dos_make_dir("C:\\HOLIDAY") && dos_write_text("C:\\HOLIDAY\\EDL001.AVI", "first"));
    EXPECT_EQ(dos_export_file("C:\\HOLIDAY\\EDL001.AVI"), "holiday-edl001.avi");
    ASSERT_TRUE(dos_write_text("C:\\HOLIDAY\\EDL001.AVI", "second"));
    EXPECT_EQ(dos_export_file("C:\\HOLIDAY\\EDL001.AVI"), "holiday-edl001-2.avi");
    // The source has not changed since the last export, yet it still gets a new number.
    EXPECT_EQ(dos_export_file("C:\\HOLIDAY\\EDL001.AVI"), "holiday-edl001-3.avi");
    // Compared inside EXPECT_TRUE so that a mismatch does not print 2.5 million characters twice.
    EXPECT_TRUE(read_host_file(workstation.studio() / "exports/film.avi") == film);
    EXPECT_EQ(read_host_file(workstation.studio() / "exports/holiday-edl001.avi"), "first");
    EXPECT_EQ(read_host_file(workstation.studio() / "exports/holiday-edl001-2.avi"), "second");
    EXPECT_FALSE(dos_export_file("C:\\HOLIDAY\\NONE.AVI"));
}

TEST_F(Dos, InterpreterCopiesListsAndDeletes) {
    make_files({"aud1007.mix", "aud2007.mix", "aud1008.mix", "a:cut.edl"});
    dos_make_dir("job");
    // The upper half, 0x1C21, is the DOS date: year 14 after 1980, month 1, day 1. The listing of
    // job shows 01-01-94, so COPY keeps the stamp.
    dos_set_file_stamp("aud1007.mix", 0x1C210000);
    EXPECT_EQ(dos_run_command("COPY aud?007.mix \\job > NUL"), 0);
    EXPECT_EQ(dos_run_command("copy a:cut.edl cmxfile.edl > NUL"), 0);
    EXPECT_EQ(dos_run_command("copy *8.mix d:*.bak >nul"), 0);
    EXPECT_EQ(dos_run_command("dir job\\*.mix > list.tmp"), 0);
    EXPECT_EQ(dos_screen_text(), "");
    EXPECT_EQ(dos_read_text("cmxfile.edl"), "a:cut.edl");
    EXPECT_EQ(dos_read_text("d:aud1008.bak"), "aud1008.mix");
    // Two lines precede the first entry. The size of 11 is the length of "aud1007.mix", the text
    // that make_files wrote.
    EXPECT_EQ(dos_read_lines("list.tmp")->at(2), "AUD1007  MIX         11 01-01-94  00:00");

    EXPECT_EQ(dos_run_command("C:\\KESTREL\\RELAY_SECOND.EXE"), kRelayMissingCode)
        << "one of our own programs";
    EXPECT_EQ(dos_run_command("del job\\*.*"), 0);
    EXPECT_TRUE(dos_remove_dir("job"));
    // These depend on the steps above: \job has been removed by now. The second command would copy
    // a file onto itself, and the last sends its output to a drive that does not exist.
    for (const char* command :
         {"copy *.mix \\job", "copy cmxfile.edl", "del nothing", "/bin/true", "dir > q:x"}) {
        EXPECT_NE(dos_run_command(command), 0) << command;
    }
}

TEST_F(Dos, ConsoleScrollsAndSplitsExtendedKeys) {
    // "b" stands in column 8 after the tab, and 71 spaces fill the row to 80, so "wrapped" starts
    // a row of its own. The 23 line ends then move from row 2 to row 25, one past the last, and
    // "gone" scrolls off.
    dos_print("gone\na\tb" + std::string(71, ' ') + "wrapped" + std::string(23, '\n'));
    EXPECT_EQ(dos_screen_text(), "a       b\nwrapped");

    for (const char* key : {"PgDn", "a", "b", "Backspace", "Left", "c", "Enter"}) {
        gfx_post_key(*key_from_name(key));
    }
    EXPECT_EQ(dos_read_key(), 0);
    EXPECT_EQ(dos_read_key(), scan::kPageDown);
    // Backspace takes the "b" away, and Left adds neither its zero nor its scan code to the line.
    EXPECT_EQ(dos_read_console_line(), "ac");
    EXPECT_FALSE(dos_key_waiting());
}

}  // namespace
}  // namespace kestrel
