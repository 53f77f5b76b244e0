#pragma once

#include "core/options.h"

#include <QString>

// The one password of the store, kept as a salted yescrypt hash.
namespace Password {

// What the readers that take the option's default see when no password is stored.
inline const QString kNoPasswordStored = Options::Password.defaultValue();

// The longest password that can be hashed, in bytes of UTF-8: a character of the English alphabet
// takes one, others two to four.
inline constexpr int kMaxBytes = 511;

// Why `secret` cannot become the password, in words a user understands; empty when it can.
QString whyUnusable(const QString& secret);

// A fresh salted yescrypt hash of the secret. Throws std::runtime_error when the secret is
// unusable (see whyUnusable) or the system cannot make a hash (no random source), so that nothing
// weaker is ever stored.
QString hash(const QString& secret);

// How a typed text compares with what the store holds.
enum class Verdict {
    Matches,
    Differs,
    // The stored text is a yescrypt hash that this program cannot have written (a broken form, or
    // a cost that would take seconds and gigabytes to check): no text opens it.
    Damaged,
};

// Compares what was typed, whole, with `stored`. A stored yescrypt hash is checked by hashing the
// typed text with its salt, when its cost is one this program writes or a lower one; any other
// stored text (written by hand, or the "^^" marker) is compared as it is, case-sensitively. Both
// comparisons take the same time whichever character differs. A typed text with a NUL character
// never matches a hash (the hashing would stop at the NUL).
Verdict check(const QString& typed, const QString& stored);

// check() == Verdict::Matches.
bool matches(const QString& typed, const QString& stored);

// The message a password dialog shows for a damaged stored password: why the section stays closed
// and how to reset it; `storePath` is the settings file.
QString damagedMessage(const QString& storePath);

}  // namespace Password
