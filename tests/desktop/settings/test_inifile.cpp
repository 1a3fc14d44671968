// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/inifile.h"
#include "tests/desktop/settings/settingsfixture.h"
#include "tests/desktop/settings/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace std::literals;

// Section name shared by every test here.
const QString Main = QStringLiteral("Main");

// The expected failure text, built from the IniFile's own name made absolute, so a relative name
// still yields the full path.
std::string writeError(const IniFile &ini)
{
    return "Unable to write to " + QFileInfo(ini.fileName()).absoluteFilePath().toStdString();
}

// Runs the write and returns the message of the runtime_error it must throw.
template <typename Write>
std::string failureOf(Write write)
{
    // Only runtime_error is caught; any other exception escapes and fails the test. A write that
    // succeeds gives "<no error>", which then fails the comparison with a readable text.
    try {
        write();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "<no error>";
}

// Returns 0 when stat fails. The tests compare inodes to tell a new file moved into place from the
// same file rewritten.
ino_t inodeOf(const QString &path)
{
    struct stat info = {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
}

constexpr const char *CannotDropCapabilities = "this process cannot give up its file capabilities";
// Octal permission bits: 0444 read-only, 0200 write-only for the owner, 0640 owner read-write and
// group read.
constexpr mode_t ReadOnlyFile = 0444;
constexpr mode_t WriteOnlyFile = 0200;
constexpr mode_t GroupReadableFile = 0640;
constexpr mode_t PermissionBits = 0777;
constexpr mode_t ReadOnlyFolder = 0555;
constexpr mode_t OpenFolder = 0755;
constexpr mode_t OpenFile = 0644;
// 3 MiB of junk, large enough that a write must cope with text far beyond a few lines.
constexpr size_t ManyMegabytes = 3 * 1024 * 1024;

// ---- Reading through the file --------------------------------------------------------

struct BoolCase
{
    std::string_view line; // the key's line in section Main, or empty for no line
    // Expected results of ReadBool when passed a default of true and of false.
    bool whenDefaultTrue;
    bool whenDefaultFalse;
};

TEST_F(SettingsFolderTest, ReadBoolIsTrueForNonZeroFalseForZeroAndTheDefaultOtherwise)
{
    // Nonzero whole numbers in any form ReadBool accepts, trimmed and quoted ones included, read
    // true, and zero reads false. Anything else, such as "true", "1.0", 4294967296 beyond 32 bits,
    // a commented line or no line, gives the default, so only there do the two columns differ.
    const BoolCase cases[] = {
        {"Key=1", true, true},       {"Key=2", true, true},        {"Key=-1", true, true},
        {"Key=$A", true, true},      {"key = 0x10 ", true, true},  {"Key=\"1\"", true, true},
        {"Key=0", false, false},     {"Key=00", false, false},     {"KEY=$0", false, false},
        {"Key='0'", false, false},   {"Key=", true, false},        {"Key=true", true, false},
        {"Key=yes", true, false},    {"Key=on", true, false},      {"Key=1.0", true, false},
        {"Key=4294967296", true, false}, {"; Key=0", true, false}, {"", true, false},
    };
    // One IniFile serves all rows; each round rewrites the file before the reads.
    const IniFile ini(iniPath());
    for (const BoolCase &c : cases) {
        writeBytes(iniPath(), "[Main]\r\n" + std::string(c.line) + "\r\n");
        EXPECT_EQ(ini.ReadBool(Main, "Key", true), c.whenDefaultTrue) << c.line;
        EXPECT_EQ(ini.ReadBool(Main, "Key", false), c.whenDefaultFalse) << c.line;
    }
}

TEST_F(SettingsFolderTest, AMissingFileReadsAsEmptyAndIsNotCreated)
{
    // Reading a missing file gives the defaults and must not create it.
    const IniFile ini(iniPath());
    EXPECT_FALSE(ini.SectionExists(Main));
    EXPECT_TRUE(ini.ReadBool(Main, "Key", true));
    EXPECT_EQ(ini.ReadString(Main, "Key", "def"), "def");
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST_F(SettingsFolderTest, ReadStringGivesTheDefaultOnlyForAMissingKey)
{
    // A present but empty value reads as empty, not as the default; blanks around the value and
    // its quotes are stripped.
    writeBytes(iniPath(), "[Main]\nEmpty=\nText= \"two words\" \n");
    const IniFile ini(iniPath());
    EXPECT_EQ(ini.ReadString(Main, "Empty", "def"), "");
    EXPECT_EQ(ini.ReadString(Main, "Text", "def"), "two words");
    EXPECT_EQ(ini.ReadString(Main, "Missing", "def"), "def");
}

TEST_F(SettingsFolderTest, NothingIsCachedBetweenCalls)
{
    // Each call goes back to the file: the reader sees the writer's value and then an outside
    // change, and the writer's next write keeps that outside change.
    IniFile writer(iniPath());
    const IniFile reader(iniPath());
    writer.WriteBool(Main, "Key", false);
    EXPECT_FALSE(reader.ReadBool(Main, "Key", true));
    writeBytes(iniPath(), "[Main]\r\nKey=1\r\n");
    EXPECT_TRUE(reader.ReadBool(Main, "Key", false));
    writer.WriteString(Main, "Other", "x");
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\nKey=1\r\nOther=x\r\n");
}

TEST_F(SettingsFolderTest, ValuesAreUtf8OnDiskAndOtherBytesAreNeverReencoded)
{
    // The lone byte after "caf" isn't valid UTF-8: it stays byte for byte on disk but reads back
    // as U+FFFD.
    const std::string before = "[Main]\r\nLatin1=caf\xE9\r\nKey=0\r\n";
    writeBytes(iniPath(), before);
    IniFile ini(iniPath());
    ini.WriteString(Main, "Name", QStringLiteral(u"Bienenstöcke ✓"));
    // The new value is appended in UTF-8 with the file's CR LF, and every byte before it is
    // unchanged.
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\nLatin1=caf\xE9\r\nKey=0\r\nName=Bienenst\xC3\xB6" "cke \xE2\x9C\x93\r\n");
    EXPECT_EQ(ini.ReadString(Main, "Name", ""), QStringLiteral(u"Bienenstöcke ✓"));
    EXPECT_EQ(ini.ReadString(Main, "Latin1", ""), QStringLiteral(u"caf\uFFFD"));
}

// ---- Writing through the file --------------------------------------------------------

TEST_F(SettingsFolderTest, AWriteCreatesAMissingFileWithCrLfLines)
{
    // The missing file is created with one header, and both keys end in CR LF.
    IniFile ini(iniPath());
    ini.WriteBool(Main, "PlayRandomSounds", true);
    ini.WriteBool(Main, "DataOptionsDisabled", false);
    EXPECT_EQ(readBytes(iniPath()), "[Main]\r\nPlayRandomSounds=1\r\nDataOptionsDisabled=0\r\n");
}

TEST_F(SettingsFolderTest, AWriteReplacesTheFileInOneStepAndKeepsItsPermissions)
{
    // Hand-written text with LF, a lower-case section name, blanks around '=' and no final line
    // end, all of which must survive.
    const std::string before = "; hand-written\n[main]\nversion = 0.9\n\n[Other]\nX=1";
    writeBytes(iniPath(), before);
    setMode(iniPath(), GroupReadableFile);
    // Taken before the write to show later that a different file now has the name.
    const ino_t oldInode = inodeOf(iniPath());

    IniFile ini(iniPath());
    ini.WriteString(Main, "Version", "1.4.2");

    // Only the value changed; the key's spelling and blanks are kept.
    EXPECT_EQ(readBytes(iniPath()), "; hand-written\n[main]\nversion = 1.4.2\n\n[Other]\nX=1");
    EXPECT_NE(inodeOf(iniPath()), oldInode) << "a new file should have been moved into place";
    struct stat info = {};
    ASSERT_EQ(stat(QFile::encodeName(iniPath()).constData(), &info), 0);
    // The replacement file gets the old file's permission bits.
    EXPECT_EQ(info.st_mode & PermissionBits, GroupReadableFile);
    // No temporary file is left in the folder, hidden ones included.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Flitta.ini"});
}

TEST_F(SettingsFolderTest, AManyMegabyteFileOfGarbageKeepsAllButTheWrittenLine)
{
    std::string junk;
    // Lines of control bytes and a NUL, kept by the s suffix, with every third line followed by an
    // extra LF; the loop stops once the text reaches 3 MiB.
    for (int i = 0; junk.size() < ManyMegabytes; ++i)
        junk += "k" + std::to_string(i) + "=\x01\xFE\0\r\n"s + (i % 3 == 0 ? "\n" : "");
    // The same junk stands before and after the Main section, so both sides must come through
    // untouched.
    const std::string before = "[Other]\r\n" + junk + "[Main]\r\nA=1\r\n" + junk;
    writeBytes(iniPath(), before);

    IniFile ini(iniPath());
    ini.WriteBool(Main, "A", false);
    // EXPECT_TRUE of == prints no megabytes on a failure, as EXPECT_EQ would.
    EXPECT_TRUE(readBytes(iniPath()) == "[Other]\r\n" + junk + "[Main]\r\nA=0\r\n" + junk);
    ini.WriteBool(Main, "B", true);
    // A new key goes after all of the section's content, with CR LF.
    EXPECT_TRUE(readBytes(iniPath()) == "[Other]\r\n" + junk + "[Main]\r\nA=0\r\n" + junk + "B=1\r\n");
}

// ---- Writes that cannot be done ------------------------------------------------------

TEST_F(SettingsFolderTest, AWriteIntoAMissingFolderFailsNamingTheFullPath)
{
    // A relative name shows that the message carries the full path.
    const QString previous = QDir::currentPath();
    // Moves into the temporary folder so the relative name resolves there; the old folder is
    // restored right after the write, before any check.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    IniFile ini("no-such-folder/Flitta.ini");
    const std::string message = failureOf([&] { ini.WriteBool(Main, "Key", true); });
    QDir::setCurrent(previous);

    EXPECT_EQ(message, "Unable to write to " + m_dir.filePath("no-such-folder/Flitta.ini").toStdString());
    // A failed write doesn't create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("no-such-folder")));
}

TEST_F(SettingsFolderTest, AWriteUnderARegularFileFailsEvenForRoot)
{
    // A path whose folder is a regular file cannot be created by anybody (ENOTDIR).
    const QString notAFolder = m_dir.filePath("plain");
    // A regular file stands where the folder should be.
    writeBytes(notAFolder, "keep");
    IniFile ini(notAFolder + "/Flitta.ini");
    EXPECT_EQ(failureOf([&] { ini.WriteString(Main, "Key", "1"); }), writeError(ini));
    EXPECT_EQ(readBytes(notAFolder), "keep");
    // The failed write left nothing, so the read still gives the default.
    EXPECT_TRUE(ini.ReadBool(Main, "Key", true));
}

TEST_F(SettingsFolderTest, AFolderInTheFilesPlaceReadsAsEmptyAndRefusesWrites)
{
    // A folder occupies the settings file's path.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("Flitta.ini"));
    IniFile ini(iniPath());
    EXPECT_FALSE(ini.SectionExists(Main));
    EXPECT_EQ(failureOf([&] { ini.WriteString(Main, "Key", "1"); }), writeError(ini));
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

TEST_F(SettingsFolderTest, AWriteProtectedFileIsLeftAsItWas)
{
    const std::string before = "[Main]\r\nKey=1\r\n";
    writeBytes(iniPath(), before);
    setMode(iniPath(), ReadOnlyFile);
    IniFile ini(iniPath());
    std::string message;
    // File capabilities bypass permission bits, so the write runs in RunUnprivileged; when that
    // returns false the test is skipped rather than checked.
    const bool ran = RunUnprivileged([&] { message = failureOf([&] { ini.WriteBool(Main, "Key", false); }); });
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;
    EXPECT_EQ(message, writeError(ini));
    // The failed write left the file's bytes as they were.
    EXPECT_EQ(readBytes(iniPath()), before);
}

TEST_F(SettingsFolderTest, AWriteProtectedFolderWithoutTheFileFailsAndCreatesNothing)
{
    // Without write permission on the folder, no file can be created in it.
    setMode(m_dir.path(), ReadOnlyFolder);
    IniFile ini(iniPath());
    std::string message;
    const bool ran = RunUnprivileged([&] { message = failureOf([&] { ini.WriteBool(Main, "Key", true); }); });
    // Restored before any skip or check so the fixture can remove the folder.
    setMode(m_dir.path(), OpenFolder);
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;
    EXPECT_EQ(message, writeError(ini));
    // Nothing, hidden files included, was left in the folder.
    EXPECT_TRUE(QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The file is writable but the folder isn't, so no new file can be moved into place; the write
// must go into the existing file.
TEST_F(SettingsFolderTest, AWritableFileInAWriteProtectedFolderIsRewrittenInPlace)
{
    writeBytes(iniPath(), "; mine\n[Main]\nKey=1\n");
    const ino_t inode = inodeOf(iniPath());
    setMode(m_dir.path(), ReadOnlyFolder);
    IniFile ini(iniPath());
    const bool ran = RunUnprivileged([&] {
        ini.WriteBool(Main, "Key", false);
        ini.WriteString(Main, "Version", "1.4.2");
    });
    setMode(m_dir.path(), OpenFolder);
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;
    // Both writes landed in order, with the file's LF line ends kept.
    EXPECT_EQ(readBytes(iniPath()), "; mine\n[Main]\nKey=0\nVersion=1.4.2\n");
    // The same inode shows the file was rewritten, not replaced.
    EXPECT_EQ(inodeOf(iniPath()), inode);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Flitta.ini"});
}

TEST_F(SettingsFolderTest, AnUnreadableFileIsNeverOverwritten)
{
    // Rewriting it from an empty reading would throw its content away.
    const std::string before = "[Main]\r\nSecret=1\r\n";
    writeBytes(iniPath(), before);
    // Write-only: the file can't be read.
    setMode(iniPath(), WriteOnlyFile);
    IniFile ini(iniPath());
    std::string message;
    bool readsAsDefault = false;
    const bool ran = RunUnprivileged([&] {
        // The unreadable file reads as the default.
        readsAsDefault = ini.ReadBool(Main, "Secret", false) == false;
        message = failureOf([&] { ini.WriteBool(Main, "Key", true); });
    });
    // Made readable again so readBytes can show the content survived.
    setMode(iniPath(), OpenFile);
    if (!ran)
        GTEST_SKIP() << CannotDropCapabilities;
    EXPECT_TRUE(readsAsDefault);
    EXPECT_EQ(message, writeError(ini));
    EXPECT_EQ(readBytes(iniPath()), before);
}

} // namespace
