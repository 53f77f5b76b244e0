#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>

namespace platform {

namespace {

// A read-only view of an open file that ends at the cap; seeks and reads as QFile does.
class CappedFile final : public QIODevice {
public:
    CappedFile(int descriptor, qint64 cap) : cap_(cap)
    {
        file_.open(descriptor, QIODevice::ReadOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle);
        QIODevice::open(QIODevice::ReadOnly);
    }

    qint64 size() const override { return std::min(file_.size(), cap_); }
    bool seek(qint64 position) override
    {
        if (position > size() || !file_.seek(position)) return false;
        return QIODevice::seek(position);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 left = size() - file_.pos();
        if (left <= 0) return 0;
        return file_.read(data, std::min(maxSize, left));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    qint64 cap_;
};

bool isRegular(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

// The descriptor of the regular file, or -1. The path is looked at before it is opened (opening
// some devices has effects of its own), opened without waiting (a pipe put in its place since
// then does not block), and looked at again through the descriptor.
int openRegular(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (name.isEmpty() || ::stat(name.constData(), &status) != 0 || !isRegular(status)) return -1;
    const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return -1;
    if (::fstat(descriptor, &status) != 0 || !isRegular(status)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace

std::unique_ptr<QIODevice> openRegularFile(const QString& path, qint64 cap)
{
    const int descriptor = openRegular(path);
    if (descriptor < 0) return nullptr;
    return std::make_unique<CappedFile>(descriptor, cap);
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 cap)
{
    // One byte beyond the cap tells a file that is too large from one that is exactly the cap.
    const std::unique_ptr<QIODevice> file = openRegularFile(path, cap + 1);
    if (!file) return std::nullopt;
    QByteArray content = file->readAll();
    if (content.size() > cap) return std::nullopt;
    return content;
}

}  // namespace platform
