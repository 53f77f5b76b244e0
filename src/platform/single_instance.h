#pragma once

#include <QObject>
#include <QString>

namespace platform {

// One running copy per user and display. The first copy listens on a local socket in the user's
// runtime folder ($XDG_RUNTIME_DIR, which only the user may enter); a later start hands its
// request (one word) to it and ends. A socket left by a copy that crashed answers no one, so it
// is taken over. Plain sockets: the start does not load a network library for this.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        Running,     // this copy is the one running now, and listens for later starts
        HandedOver,  // a running copy took the request: this copy ends
        NoAnswer,    // a running copy is there but did not take the request
    };

    // The socket for the display key (see displayKey()).
    explicit SingleInstance(const QString& displayKey, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Hands `request` to the running copy, or becomes the running copy. Waits a few seconds at
    // most for a running copy's answer.
    Claim claim(const QString& request);
    QString socketPath() const { return socketPath_; }

signals:
    // A later start asked for something; the running copy answers it.
    void requested(const QString& request);

private:
    bool listen();
    void acceptWaiting();
    void serve(int client);

    QString socketPath_;
    int listener_ = -1;
};

}  // namespace platform
