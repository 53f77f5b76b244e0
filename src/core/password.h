#pragma once

#include <QString>

// The one password of the store, kept as a salted yescrypt hash.
namespace Password {

// What the readers that take "^^" as their default see when no password is stored.
inline const QString kNoPasswordStored = QStringLiteral("^^");

// A fresh salted yescrypt hash of the secret. Throws std::runtime_error when the system cannot
// make one (no random source), so that nothing weaker is ever stored.
QString hash(const QString& secret);

// Whether the typed text is the password that `stored` holds. A stored yescrypt hash is checked
// by hashing the typed text with its salt; any other stored text (written by hand, or the
// "^^" marker) is compared as it is, case-sensitively. Both comparisons take the same time
// whichever character differs.
bool matches(const QString& typed, const QString& stored);

}  // namespace Password
