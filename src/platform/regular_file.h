#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// Opens a file for reading only when it is a regular file after following links, so that a named
// pipe, a device or a socket never blocks the program in open() or read(). Reading ends after
// `cap` bytes, as if the file ended there, so that a huge file costs no more than the cap. Returns
// nothing for a missing, unreadable or non-regular file.
std::unique_ptr<QIODevice> openRegularFile(const QString& path, qint64 cap);

// The whole content of a regular file of at most `cap` bytes; nothing for a missing, unreadable,
// non-regular or larger file.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 cap);

}  // namespace platform
