#include "core/password.h"

#include "platform/library_lookup.h"

#include <crypt.h>
#include <QList>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

const QByteArray kYescryptPrefix = QByteArrayLiteral("$y$");

static_assert(Password::kMaxBytes < CRYPT_MAX_PASSPHRASE_SIZE);

// The cost that hash() writes, and the lower ones: anything dearer takes seconds and gigabytes
// to check, on the window's thread.
constexpr unsigned long kHighestAcceptedCost = 5;

// Equal bytes, in a time that depends on the lengths only.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// The typed secret's bytes are wiped when the check is done.
struct SecretBytes {
    explicit SecretBytes(const QString& text) : bytes(text.toUtf8()) {}
    ~SecretBytes() { explicit_bzero(bytes.data(), size_t(bytes.size())); }
    QByteArray bytes;
};

// crypt_r's scratch area is large and holds traces of the secret: heap, wiped after use.
struct CryptScratch {
    CryptScratch() : data(std::make_unique<crypt_data>()) {}
    ~CryptScratch() { explicit_bzero(data.get(), sizeof(crypt_data)); }
    std::unique_ptr<crypt_data> data;
};

// The hashing library is looked up at the first password, not linked: most starts never need it.
struct CryptLibrary {
    decltype(&::crypt_r) hash = nullptr;
    decltype(&::crypt_gensalt_rn) makeSalt = nullptr;
};

const CryptLibrary& cryptLibrary()
{
    static const CryptLibrary library = [] {
        // It stays loaded for the rest of the process: QLibrary unloads only when asked.
        QLibrary file(QStringLiteral("crypt"), 1);
        CryptLibrary found;
        const bool complete = file.load() && platform::resolve(file, "crypt_r", found.hash)
                              && platform::resolve(file, "crypt_gensalt_rn", found.makeSalt);
        if (!complete) {
            throw std::runtime_error("the password library libcrypt.so.1 cannot be used: "
                                     + file.errorString().toStdString());
        }
        return found;
    }();
    return library;
}

// crypt_r's answer, or empty when it refused the setting (it answers with a text starting "*").
QByteArray cryptWith(const QByteArray& secret, const QByteArray& setting)
{
    const auto hash = cryptLibrary().hash;
    CryptScratch scratch;
    const char* result = hash(secret.constData(), setting.constData(), scratch.data.get());
    if (!result || result[0] == '*') return {};
    return QByteArray(result);
}

// A fresh yescrypt setting ("$y$<cost>$<salt>") of the given cost; 0 is the library's default.
QByteArray makeSetting(unsigned long cost)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    const auto makeSalt = cryptLibrary().makeSalt;
    if (!makeSalt(kYescryptPrefix.constData(), cost, nullptr, 0, setting, sizeof setting)) {
        throw std::runtime_error("no salt could be made for the password");
    }
    return QByteArray(setting);
}

// The cost field of a yescrypt text: what stands between "$y$" and the next "$".
QByteArray costField(const QByteArray& text)
{
    const qsizetype end = text.indexOf('$', kYescryptPrefix.size());
    if (end < 0) return {};
    return text.mid(kYescryptPrefix.size(), end - kYescryptPrefix.size());
}

const QList<QByteArray>& acceptedCostFields()
{
    static const QList<QByteArray> fields = [] {
        QList<QByteArray> list;
        for (unsigned long cost = 1; cost <= kHighestAcceptedCost; ++cost) {
            list << costField(makeSetting(cost));
        }
        list << costField(makeSetting(0));
        return list;
    }();
    return fields;
}

}  // namespace

QString Password::whyUnusable(const QString& secret)
{
    if (secret.contains(QChar(0))) {
        return QStringLiteral(
            "Your new password contains a null character, which a password "
            "cannot hold. Please type it again without it.");
    }
    if (secret.toUtf8().size() > kMaxBytes) {
        return QStringLiteral(
                   "Your new password is too long. A password may be at most %1 "
                   "characters long; accented letters and characters of other "
                   "scripts count as two to four each.")
            .arg(kMaxBytes);
    }
    return {};
}

QString Password::hash(const QString& secret)
{
    if (!whyUnusable(secret).isEmpty()) throw std::runtime_error("the password cannot be hashed");
    const QByteArray setting = makeSetting(0);
    const SecretBytes typed(secret);
    const QByteArray hashed = cryptWith(typed.bytes, setting);
    if (hashed.isEmpty()) throw std::runtime_error("the password could not be hashed");
    return QString::fromLatin1(hashed);
}

Password::Verdict Password::check(const QString& typed, const QString& stored)
{
    const SecretBytes secret(typed);
    const QByteArray storedBytes = stored.toUtf8();
    if (!storedBytes.startsWith(kYescryptPrefix)) {
        return sameBytes(secret.bytes, storedBytes) ? Verdict::Matches : Verdict::Differs;
    }
    if (!acceptedCostFields().contains(costField(storedBytes))) return Verdict::Damaged;
    // The hashing reads at most 511 bytes and stops at a NUL: a text beyond that is never a stored
    // password, and the empty text still shows whether the stored hash is whole.
    const bool hashable = !secret.bytes.contains('\0') && secret.bytes.size() <= kMaxBytes;
    const QByteArray hashed = cryptWith(hashable ? secret.bytes : QByteArray(), storedBytes);
    // A stored text that is not a whole hash (its salt alone, say) can never match.
    if (hashed.size() != storedBytes.size()) return Verdict::Damaged;
    return hashable && sameBytes(hashed, storedBytes) ? Verdict::Matches : Verdict::Differs;
}

bool Password::matches(const QString& typed, const QString& stored)
{
    return check(typed, stored) == Verdict::Matches;
}

QString Password::damagedMessage(const QString& storePath)
{
    return QStringLiteral(
               "The stored password is damaged, so Vantor III cannot check it: no password opens "
               "what it protects.\n\nTo reset it, press Remove Password in Settings and set a new "
               "one. If Settings is protected as well, close Vantor III and remove the password "
               "from the settings file with this command (package sqlite3):\n\nsqlite3 \"%1\" "
               "\"DELETE FROM settings WHERE key_folded = 'password'\"")
        .arg(storePath);
}
