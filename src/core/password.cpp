#include "core/password.h"

#include <crypt.h>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

const QByteArray kYescryptPrefix = QByteArrayLiteral("$y$");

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

// crypt_r's answer, or empty when it refused the setting (it answers with a text starting "*").
QByteArray cryptWith(const QByteArray& secret, const QByteArray& setting)
{
    CryptScratch scratch;
    const char* result = crypt_r(secret.constData(), setting.constData(), scratch.data.get());
    if (!result || result[0] == '*') return {};
    return QByteArray(result);
}

}  // namespace

QString Password::hash(const QString& secret)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(kYescryptPrefix.constData(), 0, nullptr, 0, setting, sizeof setting)) {
        throw std::runtime_error("no salt could be made for the password");
    }
    const SecretBytes typed(secret);
    const QByteArray hashed = cryptWith(typed.bytes, setting);
    if (hashed.isEmpty()) throw std::runtime_error("the password could not be hashed");
    return QString::fromLatin1(hashed);
}

bool Password::matches(const QString& typed, const QString& stored)
{
    const SecretBytes secret(typed);
    const QByteArray storedBytes = stored.toUtf8();
    if (storedBytes.startsWith(kYescryptPrefix)) {
        const QByteArray hashed = cryptWith(secret.bytes, storedBytes);
        if (!hashed.isEmpty()) return sameBytes(hashed, storedBytes);
    }
    return sameBytes(secret.bytes, storedBytes);
}
