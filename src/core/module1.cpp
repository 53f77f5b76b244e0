/*
 * Resets the shared Module1 state and provides services built on it: playing built-in sounds from
 * the Qt resources, and starting the system information program found through two machine-wide
 * values. Sound playing reads ClickSoundIndex and writes SoundBuffer, so callers set the index
 * before calling PlayClickSound.
 */
#include "core/module1.h"

#include "platform/machine_registry.h"
#include "platform/message_box.h"
#include "platform/program_starter.h"
#include "platform/sound_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

void Module1::reset()
{
    PopupIndex = 0;
    OpenFromPanel = false;
    OpenForPopupPlace = false;
    OpenForPopupCategory = false;
    TransportOpened = false;
    TransportFromProperties = false;
    PropertiesFollowMove = false;
    MoveDestCategory = 0;
    ReturnToMainMenu = false;
    SuppressNextSoundPreview = false;
    ExitConfirmed = false;
    ClickSoundIndex = 0;
    SoundBuffer.clear();
    OldCategoryName.clear();
    NewCategoryName.clear();
    ScanSlot = 0;
}

namespace {

bool clickSoundChosen()
{
    // Index 0 to 8 maps to built-in sounds 2 to 10; a negative index, or 9 and above, is silence.
    return Module1::ClickSoundIndex >= 0 && Module1::ClickSoundIndex <= 8;
}

QString builtInSound(int resourceId)
{
    return QStringLiteral(":/sounds/%1.wav").arg(resourceId);
}

}  // namespace

void PlayClickSound()
{
    // Index 3, for example, plays resource 5, ":/sounds/5.wav".
    if (clickSoundChosen()) PlayBuiltInSound(Module1::ClickSoundIndex + 2);
}

void PlayBuiltInSound(int resourceId)
{
    const QString resource = builtInSound(resourceId);
    QFile file(resource);
    // Opening the resource is the test for its existence: a missing id returns before the player
    // or the event loop is touched.
    if (!file.open(QIODevice::ReadOnly)) return;  // no such sound: silence, and nothing else
    const QByteArray bytes = file.readAll();
    platform::SoundPlayer::play(resource);
    // The old bytes go only after the new sound has taken over.
    Module1::SoundBuffer = bytes;
    QCoreApplication::processEvents();
}

bool ReadRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName,
                       QString& value)
{
    return platform::MachineRegistry::read(root, keyPath, valueName, value);
}

void ShowSystemInformation()
{
    using platform::MachineRegistry;
    QString value;
    // The first value names the program itself. The second, which names a folder, is tried only
    // when the first cannot be read. A program found through the first value that fails to start
    // leads straight to the message, without trying the second.
    if (ReadRegistryValue(MachineRegistry::LocalMachine,
                          QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                          QStringLiteral("PATH"), value)) {
        if (platform::ProgramStarter::start(value).starts()) return;
    } else if (ReadRegistryValue(MachineRegistry::LocalMachine,
                                 QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                                 QStringLiteral("MSINFO"), value)) {
        // The folder value is joined with the program's file name, and the file must exist before
        // a start is tried.
        const QString program = value + QLatin1Char('/') + QStringLiteral("MSINFO32.EXE");
        if (QFileInfo(program).isFile() && platform::ProgramStarter::start(program).starts())
            return;
    }
    platform::MessageBox(QStringLiteral("System Information Is Unavailable At This Time"),
                         platform::MsgIcon::None, QStringLiteral("Vantor III"));
}
