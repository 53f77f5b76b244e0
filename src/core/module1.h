#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The shared module: decisions that travel from one window to the next, and the services that
// many windows use. Booleans start False and numbers 0, as at process start.
namespace Module1 {

inline std::int16_t PopupIndex = 0;  // place or category a popup menu was opened on; -1 none
inline bool OpenFromPanel = false;
inline bool OpenForPopupPlace = false;
inline bool OpenForPopupCategory = false;
inline bool TransportOpened = false;
inline bool TransportFromProperties = false;
inline bool PropertiesFollowMove = false;
inline std::int16_t MoveDestCategory = 0;
inline bool ReturnToMainMenu = false;
inline bool SuppressNextSoundPreview = false;
inline bool ExitConfirmed = false;
inline std::int16_t ClickSoundIndex = 0;  // 0 to 8 plays a sound; anything else is silence
inline QByteArray SoundBuffer;            // the sound handed to the player last
inline QString OldCategoryName;
inline QString NewCategoryName;
inline std::int16_t ScanSlot = 0;

// Puts every variable back to its process-start value.
void reset();

}  // namespace Module1

// Plays the click sound chosen by ClickSoundIndex, then lets the event loop run once; does
// nothing at all (not even the turn of the loop) when no sound is chosen.
void PlayClickSound();
// Plays built-in sound 2 to 10 without waiting for it, keeps its bytes in SoundBuffer, then lets
// the event loop run once. An id without a sound changes nothing.
void PlayBuiltInSound(int resourceId);
// Starts the system information program, or says that it is unavailable.
void ShowSystemInformation();
// Reads a machine-wide value; false (and an empty value) when it cannot be read.
bool ReadRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName,
                       QString& value);
