/*
 * Qt Test suite that checks Module1's sounds, its registry reads from machine.ini files and its
 * system information command. init gives each test a fresh fixture and points XDG_CONFIG_DIRS and
 * PATH at folders under the fixture's home. cleanup puts both variables back and then drops the
 * fixture. Tests write machine files and small recorder scripts there, call the module, and judge
 * the result through Module1::SoundBuffer, the process-wide SoundPlayer and ProgramStarter
 * counters, the runs the recorder logs, and the message boxes a test answerer catches.
 */
#include "test_support.h"

#include "core/module1.h"
#include "platform/deferred_task.h"
#include "platform/machine_registry.h"
#include "platform/program_starter.h"
#include "platform/sound_player.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QtEndian>
#include <memory>

namespace {

// Exact text that ShowSystemInformation must show when it cannot run anything.
const QString unavailable = QStringLiteral("System Information Is Unavailable At This Time");
const QString locationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

// Reads the built-in sound with this id from the Qt resources, or returns an empty array when it
// cannot be opened. A missing sound then shows up as a failed size or equality check.
QByteArray resourceBytes(int id)
{
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so nested paths such as machineN/vantor3/machine.ini can be
// written into an empty home. A failing QVERIFY here returns only from this helper; the test is
// already marked failed, but the caller keeps running.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An executable script that runs the recorder with one argument naming who ran.
void writeRecorderScript(const QString& path, const QString& who)
{
    // exec replaces the shell with the recorder, which gets who as its first argument and then the
    // script's own arguments. The recorder path is single-quoted but who is not, so who must be
    // one word without shell characters.
    writeFile(
        path,
        QStringLiteral("#!/bin/sh\nexec '%1' %2 \"$@\"\n").arg(test::recorderPath(), who).toUtf8());
    // Adds the owner's execute bit so the program starter and the PATH lookup can run the script.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

// A sound server that takes connections and never says a word, for as long as it lives.
class SilentServer {
public:
    // Creates the socket and binds and listens only if the name fits. Because the address is
    // zeroed, copying a shorter name leaves a terminating NUL. On any failure listening_ stays
    // false, and the test checks that before relying on the server. No connection is ever
    // accepted, so a client waits in the backlog of 4 with no reply.
    explicit SilentServer(const QString& path) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (socket_ < 0 || name.size() >= qsizetype(sizeof address.sun_path)) return;
        std::copy(name.cbegin(), name.cend(), address.sun_path);
        listening_ =
            ::bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(socket_, 4) == 0;
    }
    // Closing the socket stops it from listening; the socket file stays in the fixture folder.
    ~SilentServer()
    {
        if (socket_ >= 0) ::close(socket_);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool listening() const { return listening_; }

private:
    int socket_;
    bool listening_ = false;
};

// What the test puts at the PULSE_SERVER path: nothing, a plain file, or a socket that never
// answers.
enum class Server { None, NotASocket, Silent };

// Reads a little-endian value at a byte offset with no bounds check, so callers must make sure at
// + 2 (or at + 4 for le32) is within the array.
quint16 le16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

}  // namespace

// Each private slot is one test. Qt runs init before and cleanup after every test function and
// every data row, so each row gets its own home, machine folders and PATH.
class TstModule1 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void clickSoundTurnsTheEventLoopOnlyWhenItPlays_data();
    void clickSoundTurnsTheEventLoopOnlyWhenItPlays();
    void builtInSoundIsSixteenBitPcmWave_data();
    void builtInSoundIsSixteenBitPcmWave();
    void builtInSoundsAreNineDifferentSounds();
    void newSoundReplacesSoundBuffer();
    void unknownSoundChangesNothing();
    void soundsNeverWait();
    void soundsPlayThroughThePlugin();
    void soundsFallBackToAlsaWithoutAnAnsweringServer_data();
    void soundsFallBackToAlsaWithoutAnAnsweringServer();

    void readRegistryValue_data();
    void readRegistryValue();
    void systemInformationCommandFallsBackToAnInstalledProgram_data();
    void systemInformationCommandFallsBackToAnInstalledProgram();
    void showSystemInformation_data();
    void showSystemInformation();

private:
    // Two machine folders in XDG_CONFIG_DIRS, and a PATH of one empty folder, so that neither the
    // machine's own files nor its installed programs take part.
    QString machineFolder(int index) const;
    QString binFolder() const;

    // Recreated for each test; machineFolder and binFolder both read its home, so they are only
    // valid between init and cleanup.
    std::unique_ptr<test::Fixture> fixture_;
    // The values before init, put back by cleanup so later tests and the process see the original
    // environment.
    QByteArray savedConfigDirs_;
    QByteArray savedPath_;
};

void TstModule1::init()
{
    // The fixture must exist before binFolder and machineFolder are called below.
    fixture_ = std::make_unique<test::Fixture>();
    savedConfigDirs_ = qgetenv("XDG_CONFIG_DIRS");
    savedPath_ = qgetenv("PATH");
    QDir().mkpath(binFolder());
    // machine0 is listed before machine1; readRegistryValue relies on this when it expects the
    // first folder to win.
    qputenv("XDG_CONFIG_DIRS", (machineFolder(0) + QLatin1Char(':') + machineFolder(1)).toUtf8());
    // PATH holds only the empty bin folder, so a fallback program is found only when a test writes
    // one there.
    qputenv("PATH", binFolder().toUtf8());
}

void TstModule1::cleanup()
{
    // Restores the environment before the fixture, and so its folders, goes away.
    qputenv("XDG_CONFIG_DIRS", savedConfigDirs_);
    qputenv("PATH", savedPath_);
    fixture_.reset();
}

QString TstModule1::machineFolder(int index) const
{
    return fixture_->home().filePath(QStringLiteral("machine%1").arg(index));
}

QString TstModule1::binFolder() const
{
    return fixture_->home().filePath(QStringLiteral("bin"));
}

void TstModule1::clickSoundTurnsTheEventLoopOnlyWhenItPlays_data()
{
    // An index from 0 to 8 plays the resource index + 2, so the table covers sounds 2 to 10. -1
    // turns sounds off and 9 is past the end.
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("plays");
    QTest::newRow("default click") << 0 << true;
    QTest::newRow("sliding sound, the last one") << 8 << true;
    QTest::newRow("sounds switched off") << -1 << false;
    QTest::newRow("past the table") << 9 << false;
}

// The task's tick becomes due during the sleep, but it can only run if PlayClickSound turns the
// event loop, so ticks shows whether it did. The task disarms itself on its first tick, so ticks
// is at most 1.
void TstModule1::clickSoundTurnsTheEventLoopOnlyWhenItPlays()
{
    QFETCH(int, index);
    QFETCH(bool, plays);
    Module1::ClickSoundIndex = std::int16_t(index);
    // The task's parent; the task is deleted with owner at the end of the test.
    QObject owner;
    int ticks = 0;
    platform::DeferredTask* task = nullptr;
    task = new platform::DeferredTask(&owner, [&] {
        ++ticks;
        task->disarm();
    });
    // The counter is shared by the whole process, so only the change across this call is compared.
    const int handedBefore = platform::SoundPlayer::handedOver();

    task->arm();
    QThread::msleep(5);  // the tick is due, but only a turn of the event loop can run it
    PlayClickSound();

    QCOMPARE(ticks, plays ? 1 : 0);
    QCOMPARE(platform::SoundPlayer::handedOver() - handedBefore, plays ? 1 : 0);
    if (plays) {
        // For example, index 0 must hand over :/sounds/2.wav and load those bytes into
        // SoundBuffer.
        QCOMPARE(platform::SoundPlayer::lastHandedOver(),
                 QStringLiteral(":/sounds/%1.wav").arg(index + 2));
        QCOMPARE(Module1::SoundBuffer, resourceBytes(index + 2));
    } else {
        // No sound may have been loaded into the buffer when the click does not play.
        QVERIFY(Module1::SoundBuffer.isEmpty());
    }
}

void TstModule1::builtInSoundIsSixteenBitPcmWave_data()
{
    QTest::addColumn<int>("id");
    for (int id = 2; id <= 10; ++id) QTest::addRow("sound %d", id) << id;
}

// Parses the RIFF/WAVE layout by hand. 44 bytes is the 12-byte RIFF header plus a 24-byte fmt
// chunk and an 8-byte data chunk header. The RIFF size field counts everything after its first 8
// bytes.
void TstModule1::builtInSoundIsSixteenBitPcmWave()
{
    QFETCH(int, id);
    const QByteArray wav = resourceBytes(id);
    QVERIFY2(wav.size() > 44, "the resource is missing or too short for a WAVE header");
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(qsizetype(le32(wav, 4)), wav.size() - 8);
    QCOMPARE(wav.mid(8, 4), QByteArray("WAVE"));

    quint32 byteRate = 0;
    qsizetype dataSize = -1;
    // Walks the chunks from offset 12. Each chunk has an 8-byte header of name and size, and an
    // odd size is followed by one pad byte: a 17-byte chunk at 12 moves the walk to 12 + 8 + 17 +
    // 1 = 38.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray chunk = wav.mid(at, 4);
        const quint32 size = le32(wav, at + 4);
        // The chunk name is the failure message when a chunk claims more bytes than the file has
        // left.
        QVERIFY2(at + 8 + qsizetype(size) <= wav.size(), chunk.constData());
        if (chunk == "fmt ") {
            // The fmt body starts at at + 8: format tag, channels at +10, sample rate at +12, byte
            // rate at +16, block align at +20 and bits per sample at +22.
            const quint16 channels = le16(wav, at + 10);
            QCOMPARE(le16(wav, at + 8), quint16(1));  // PCM
            QVERIFY(channels == 1 || channels == 2);
            QCOMPARE(le16(wav, at + 20), quint16(channels * 2));  // block align
            QCOMPARE(le16(wav, at + 22), quint16(16));            // bits per sample
            byteRate = le32(wav, at + 16);
            // With 16-bit samples the byte rate must be rate × channels × 2; for example 44100 Hz
            // stereo gives 176400.
            QCOMPARE(byteRate, le32(wav, at + 12) * channels * 2);
        } else if (chunk == "data") {
            // If there are several data chunks, the last one seen is the one measured.
            dataSize = size;
        }
        at += 8 + size + (size & 1);
    }
    QVERIFY2(byteRate > 0, "no fmt chunk");
    QVERIFY2(dataSize > 0, "no data chunk");
    // Length in milliseconds: 8820 data bytes at a byte rate of 88200 is 100 ms, which is inside
    // the required 20 to 500.
    const double milliseconds = 1000.0 * double(dataSize) / byteRate;
    QVERIFY2(milliseconds >= 20 && milliseconds <= 500, qPrintable(QString::number(milliseconds)));
}

void TstModule1::builtInSoundsAreNineDifferentSounds()
{
    // The set drops identical byte arrays, so nine entries means nine distinct sounds. Two
    // unreadable resources would both be empty and collapse into one entry.
    QSet<QByteArray> sounds;
    for (int id = 2; id <= 10; ++id) sounds.insert(resourceBytes(id));
    QCOMPARE(sounds.size(), 9);
}

void TstModule1::newSoundReplacesSoundBuffer()
{
    // The first call puts sound 2 into the buffer, so the second call must visibly replace it.
    PlayBuiltInSound(2);
    QCOMPARE(Module1::SoundBuffer, resourceBytes(2));
    const int handedBefore = platform::SoundPlayer::handedOver();

    PlayBuiltInSound(10);

    QCOMPARE(Module1::SoundBuffer, resourceBytes(10));
    QCOMPARE(platform::SoundPlayer::handedOver(), handedBefore + 1);
    QCOMPARE(platform::SoundPlayer::lastHandedOver(), QStringLiteral(":/sounds/10.wav"));
}

void TstModule1::unknownSoundChangesNothing()
{
    PlayBuiltInSound(5);
    const int handedBefore = platform::SoundPlayer::handedOver();

    // 11 is past the built-in ids 2 to 10. The buffer keeps sound 5 and nothing is handed to the
    // player.
    PlayBuiltInSound(11);

    QCOMPARE(Module1::SoundBuffer, resourceBytes(5));
    QCOMPARE(platform::SoundPlayer::handedOver(), handedBefore);
}

void TstModule1::soundsNeverWait()
{
    // Done before the clock starts, so any one-time device lookup is not timed.
    PlayBuiltInSound(2);  // the first sound may look for the sound device
    QElapsedTimer clock;
    clock.start();
    // 90 calls cycle through ids 2 to 10, ten times each.
    for (int i = 0; i < 90; ++i) PlayBuiltInSound(2 + i % 9);
    // Each takes well under a millisecond; a player that waited for its sound would need seconds.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void TstModule1::soundsPlayThroughThePlugin()
{
    PlayBuiltInSound(4);
    // The backend is loaded without blocking the call, so the test waits for it before checking
    // which library the process has loaded.
    QVERIFY(test::waitUntil([] { return platform::SoundPlayer::backendLoaded(); }));
    QVERIFY(test::libraryLoaded(QStringLiteral("libasound")));
}

void TstModule1::soundsFallBackToAlsaWithoutAnAnsweringServer_data()
{
    QTest::addColumn<Server>("server");
    QTest::addColumn<QString>("alsaDevice");  // empty: the desktop's own choice
    QTest::addColumn<QString>("expected");

    QTest::newRow("no server") << Server::None << ""
                               << "ALSA";
    QTest::newRow("a file where the server's socket would be") << Server::NotASocket << ""
                                                               << "ALSA";
    QTest::newRow("a server that never answers") << Server::Silent << ""
                                                 << "ALSA";
    // Naming an ALSA device must skip the server, even a live one, and actually play.
    QTest::newRow("an ALSA device named: the server is not asked") << Server::Silent << "null"
                                                                   << "ALSA played";
}

// The plugin chooses once per process: each case runs in a program of its own.
void TstModule1::soundsFallBackToAlsaWithoutAnAnsweringServer()
{
    QFETCH(Server, server);
    QFETCH(QString, alsaDevice);
    QFETCH(QString, expected);
    // Every case uses the same socket path, under this test's home.
    const QString socket = fixture_->home().filePath(QStringLiteral("native"));
    // Declared at function scope so the silent server keeps listening until the child program has
    // finished.
    std::unique_ptr<SilentServer> silent;
    if (server == Server::NotASocket) writeFile(socket, "not a socket");
    if (server == Server::Silent) {
        silent = std::make_unique<SilentServer>(socket);
        QVERIFY(silent->listening());
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the sound choice at this path instead of the desktop's sound server.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    environment.insert(QStringLiteral("HOME"), fixture_->home().path());
    // Removed first so a value inherited from the test's own environment cannot choose the device;
    // it is set only when the row names one.
    environment.remove(QStringLiteral("VANTOR_SOUND_DEVICE"));
    if (!alsaDevice.isEmpty())
        environment.insert(QStringLiteral("VANTOR_SOUND_DEVICE"), alsaDevice);
    QProcess choice;
    choice.setProcessEnvironment(environment);
    // The program is given the frames argument only when a device is named.
    choice.start(QStringLiteral(SOUND_CHOICE_PATH),
                 alsaDevice.isEmpty() ? QStringList() : QStringList{QStringLiteral("frames")});
    // The silent server never replies, so the child must give up on its own within this limit.
    QVERIFY(choice.waitForFinished(30000));
    QCOMPARE(choice.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(choice.readAllStandardOutput()).trimmed(), expected);
}

void TstModule1::readRegistryValue_data()
{
    // Each file goes to machineN/vantor3/machine.ini for the matching machine folder N.
    QTest::addColumn<QString>("firstFile");  // empty: no file in that folder
    QTest::addColumn<QString>("secondFile");
    QTest::addColumn<uint>("root");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("value");

    const uint machine = platform::MachineRegistry::LocalMachine;
    const QString location = QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n"
        "MSINFO=/opt/Common Files\\MSINFO; #1\n");
    const QString longValue = QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=%1\n");

    // Everything after '=' is kept, so ';' and '#' only start a comment at the beginning of a
    // line.
    QTest::newRow("value found, backslashes and ';' kept")
        << location << QString() << machine << locationKey << "MSINFO" << true
        << "/opt/Common Files\\MSINFO; #1";
    QTest::newRow("missing key") << location << QString() << machine
                                 << "SOFTWARE\\Microsoft\\Shared Tools"
                                 << "MSINFO" << false << QString();
    QTest::newRow("missing value")
        << location << QString() << machine << locationKey << "PATH" << false << QString();
    // A root other than LocalMachine finds nothing, even though the key and value exist.
    QTest::newRow("another root") << location << QString() << 0x80000001u << locationKey << "MSINFO"
                                  << false << QString();
    QTest::newRow("no machine file")
        << QString() << QString() << machine << locationKey << "MSINFO" << false << QString();
    QTest::newRow("value of 1024 bytes")
        << longValue.arg(QString(1024, QLatin1Char('a'))) << QString() << machine << locationKey
        << "MSINFO" << true << QString(1024, QLatin1Char('a'));
    QTest::newRow("value over 1024 bytes")
        << longValue.arg(QString(1025, QLatin1Char('a'))) << QString() << machine << locationKey
        << "MSINFO" << false << QString();
    // 1023 'a' plus é is 1024 characters but 1025 bytes in UTF-8, so the 1024 limit is counted in
    // bytes.
    QTest::newRow("1024 characters but 1025 bytes")
        << longValue.arg(QString(1023, QLatin1Char('a')) + QChar(0xE9)) << QString() << machine
        << locationKey << "MSINFO" << false << QString();
    QTest::newRow("first folder wins")
        << location << longValue.arg(QStringLiteral("/second")) << machine << locationKey
        << "MSINFO" << true << "/opt/Common Files\\MSINFO; #1";
    QTest::newRow("second folder when the first has no file")
        << QString() << longValue.arg(QStringLiteral("/second")) << machine << locationKey
        << "MSINFO" << true << "/second";
    // Once the first folder has a file, the second is not read, even when the first lacks the
    // value.
    QTest::newRow("first file wins even without the value")
        << QStringLiteral("[HKEY_LOCAL_MACHINE\\Other]\nX=1\n")
        << longValue.arg(QStringLiteral("/second")) << machine << locationKey << "MSINFO" << false
        << QString();
    // Spaces around the value name and the value are dropped: "msInfo = /Mixed/Case " yields
    // "/Mixed/Case".
    QTest::newRow("letter case of root, key and value name does not matter")
        << QStringLiteral(
               "[hkey_local_machine\\software\\MICROSOFT\\shared tools location]\n"
               "msInfo = /Mixed/Case \n")
        << QString() << machine << locationKey << "MSINFO" << true << "/Mixed/Case";
    QTest::newRow("comments, blank lines and CRLF line ends") << QStringLiteral(
        "; MSINFO=/comment\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n"
        "# MSINFO=/hash comment\r\n"
        "MSINFO=/real\r\n") << QString() << machine << locationKey
                                                              << "MSINFO" << true << "/real";
    QTest::newRow("a value under another key is not taken") << QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\nMSINFO=/wrong\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\n"
        "MSINFO=/right\n") << QString() << machine << locationKey
                                                            << "MSINFO" << true << "/right";
}

void TstModule1::readRegistryValue()
{
    QFETCH(QString, firstFile);
    QFETCH(QString, secondFile);
    QFETCH(uint, root);
    QFETCH(QString, keyPath);
    QFETCH(QString, valueName);
    QFETCH(bool, read);
    QFETCH(QString, value);
    const QStringList files{firstFile, secondFile};
    for (int i = 0; i < files.size(); ++i) {
        // An empty entry leaves that machine folder with no file.
        if (files[i].isEmpty()) continue;
        writeFile(machineFolder(i) + QStringLiteral("/vantor3/machine.ini"), files[i].toUtf8());
    }

    // Preset so that a failed read must leave text empty, not unchanged.
    QString text = QStringLiteral("left over");
    QCOMPARE(ReadRegistryValue(root, keyPath, valueName, text), read);
    QCOMPARE(text, value);
}

void TstModule1::systemInformationCommandFallsBackToAnInstalledProgram_data()
{
    QTest::addColumn<QString>("machineFile");
    QTest::addColumn<QString>("keyPath");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<bool>("read");
    // The key's PATH value with nothing stored falls back to the program on PATH. Other values and
    // the location key do not.
    QTest::addColumn<QString>("value");  // %INSTALLED% is the program found on PATH

    const QString msinfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    QTest::newRow("nothing stored: the installed program")
        << QString() << msinfo << "PATH" << true << "%INSTALLED%";
    QTest::newRow("any letter case") << QString() << "software\\microsoft\\shared tools\\msinfo"
                                     << "path" << true << "%INSTALLED%";
    QTest::newRow("a stored command comes first") << QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\n"
        "PATH=/opt/info --all\n") << msinfo << "PATH"
                                                  << true << "/opt/info --all";
    QTest::newRow("another value of the key")
        << QString() << msinfo << "VERSION" << false << QString();
    QTest::newRow("the program's folder")
        << QString() << locationKey << "MSINFO" << false << QString();
}

void TstModule1::systemInformationCommandFallsBackToAnInstalledProgram()
{
    QFETCH(QString, machineFile);
    QFETCH(QString, keyPath);
    QFETCH(QString, valueName);
    QFETCH(bool, read);
    QFETCH(QString, value);
    // binFolder is the whole PATH, so this script is the only candidate the fallback can find.
    const QString installed = binFolder() + QStringLiteral("/kinfocenter");
    writeRecorderScript(installed, QStringLiteral("fallback"));
    if (!machineFile.isEmpty()) {
        writeFile(machineFolder(0) + QStringLiteral("/vantor3/machine.ini"), machineFile.toUtf8());
    }

    QString text;
    QCOMPARE(ReadRegistryValue(platform::MachineRegistry::LocalMachine, keyPath, valueName, text),
             read);
    // replace changes value in place before the comparison.
    QCOMPARE(text, value.replace(QLatin1String("%INSTALLED%"), installed));
}

void TstModule1::showSystemInformation_data()
{
    QTest::addColumn<QString>("machineFile");  // %RECORDER% and %FOLDER% are filled in
    QTest::addColumn<bool>("msinfoProgramInFolder");
    QTest::addColumn<bool>("fallbackOnPath");
    QTest::addColumn<QString>("expectedRun");  // empty: nothing runs, the message shows
    QTest::addColumn<QString>("warning");      // how the logged warning begins, if one is

    const QString command = QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=%1\n");
    const QString folder = QStringLiteral(
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=%FOLDER%\n");

    QTest::newRow("PATH names the program: it runs")
        << command.arg(QStringLiteral("%RECORDER% info")) + folder << true << true << "ran [info]"
        << QString();
    // A stored PATH is final even when it fails: a warning is logged and MSINFO32.EXE in the
    // folder is not tried.
    QTest::newRow("PATH names a missing program: message, the folder is not tried")
        << command.arg(QStringLiteral("/nonexistent/msinfo")) + folder << true << true << QString()
        << "cannot start /nonexistent/msinfo: no such file";
    QTest::newRow("no PATH, MSINFO32.EXE in the folder: it runs")
        << folder << true << false << "ran [msinfo32]" << QString();
    QTest::newRow("no PATH, folder without MSINFO32.EXE: message")
        << folder << false << false << QString() << QString();
    QTest::newRow("nothing stored, no system information program installed: message")
        << QString() << false << false << QString() << QString();
    QTest::newRow("nothing stored, a system information program installed: it runs")
        << QString() << false << true << "ran [fallback]" << QString();
}

void TstModule1::showSystemInformation()
{
    QFETCH(QString, machineFile);
    QFETCH(bool, msinfoProgramInFolder);
    QFETCH(bool, fallbackOnPath);
    QFETCH(QString, expectedRun);
    QFETCH(QString, warning);
    // The expected warning is registered before the call, so the logged message is matched and not
    // reported as noise.
    if (!warning.isEmpty()) test::expectWarning(warning);
    // The folder name has a space in it and is written into the machine file as the MSINFO
    // location.
    const QString folder = fixture_->home().filePath(QStringLiteral("Shared Tools/MSINFO"));
    QDir().mkpath(folder);
    if (msinfoProgramInFolder) {
        writeRecorderScript(folder + QStringLiteral("/MSINFO32.EXE"), QStringLiteral("msinfo32"));
    }
    if (fallbackOnPath) {
        writeRecorderScript(binFolder() + QStringLiteral("/hardinfo2"), QStringLiteral("fallback"));
    }
    if (!machineFile.isEmpty()) {
        // Fills in the placeholders in place before the file is written to the first machine
        // folder.
        machineFile.replace(QLatin1String("%RECORDER%"), test::recorderPath())
            .replace(QLatin1String("%FOLDER%"), folder);
        writeFile(machineFolder(0) + QStringLiteral("/vantor3/machine.ini"), machineFile.toUtf8());
    }

    // Created before the call so it catches any message box ShowSystemInformation shows.
    test::MessageBoxAnswerer answerer;
    const int handedOver = platform::ProgramStarter::handedOver();
    ShowSystemInformation();

    // Nothing ran: exactly one message with the fixed text, the Vantor III title and no icon, and
    // no program handed to the starter.
    if (expectedRun.isEmpty()) {
        QCOMPARE(answerer.texts(), QStringList{unavailable});
        QCOMPARE(answerer.shown().front().title, QStringLiteral("Vantor III"));
        QCOMPARE(answerer.shown().front().icon, int(QMessageBox::NoIcon));
        QCOMPARE(platform::ProgramStarter::handedOver(), handedOver);
    } else {
        // Programs start without being waited for, so the test polls until the recorder has logged
        // a run, then requires exactly the one expected run.
        QVERIFY(test::waitUntil([&] { return !test::recordedRuns(fixture_->home()).isEmpty(); }));
        QCOMPARE(test::recordedRuns(fixture_->home()), QStringList{expectedRun});
        QVERIFY(answerer.texts().isEmpty());
    }
}

QTEST_MAIN(TstModule1)
#include "tst_module1.moc"
