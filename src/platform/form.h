#pragma once

#include "platform/guard.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;

class QDialog;
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>

namespace platform {

class DeferredTask;

// Why a window is being unloaded: the user closed it, or code unloads it.
enum class UnloadMode { UserClose, Code };

// How a window is framed.
enum class FormStyle {
    FixedSingle,  // title bar, minimise button, fixed size, in the task bar
    FixedTool,    // small title bar, no minimise or maximise, not in the task bar
    Borderless,   // no frame at all, not in the task bar
};

// Base of every window. A window is created on first touch through Forms, which runs load();
// activate() runs each time it becomes the program's active window; queryUnload() runs for every
// unload and may refuse; unloaded() runs just before the window goes away. An empty title shows
// as a blank, not as the application's name that Qt would put in its place.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(FormStyle style = FormStyle::FixedSingle);
    ~Form() override;

    // Shows the window, minimised or not, and makes it the program's active window (running
    // activate() when it was not).
    void setVisible(bool visible) override;
    // Unloads the window unless queryUnload() refuses; returns whether it was unloaded.
    bool unload(UnloadMode mode = UnloadMode::Code);
    bool isUnloading() const { return unloading_; }

    // Fixes the client area at the given size in pixels.
    void setClientSize(int width, int height);
    // Fixes the client width and the outer height (caption and borders included), in pixels. The
    // frame is the one the window manager drew, once it has framed the window; before that it is
    // taken to be `assumedFrame` pixels high. The client area follows a new frame, so the outer
    // height stays whatever the window manager.
    void setOuterHeight(int clientWidth, int outerHeight, int assumedFrame);
    // The height of the window's frame: the one drawn, or the one assumed until the window is
    // framed.
    int frameHeight() const;
    // Places the outer window, frame included, in the middle of the primary screen. The frame is
    // known only once the window system has framed the window, so the window is placed again then.
    void centreOnScreen();

    // Says that a handler of this window failed (the guard calls it): a message under
    // "Vantor III Error" that says in words what could not be done ("Program Properties could not
    // save the place."), followed by `readableReason` when there is one (see readableReasonOf()).
    // The handler's name never shows; the log has it. Windows may say it their own way.
    virtual void reportError(const QString& entry, const QString& readableReason);

    // What handlers do, in the words of their error box, by handler name: {"Command2_Click",
    // "save the place"}. A name without its array index ("Picture3_Click") covers every member;
    // one with it ("Picture3_Click(2)") only that member. Adds to what was described before.
    void describeHandlers(std::initializer_list<std::pair<const char*, const char*>> phrases);
    // The words for what `entry` does: as described, or else by the kind of handler ("open" for
    // Form_Load, "finish its work" for a timer, …), never the handler's name.
    QString phraseFor(const QString& entry) const;

    // Wraps a handler for a Qt signal so that it runs through the guard:
    // connect(button, &QPushButton::clicked, this, guard("OK_Click", [this] { OK_Click(); }));
    template <class Handler>
    auto guard(const char* entry, Handler handler)
    {
        return [this, entry, handler = std::move(handler)](auto&&...) {
            guarded(this, entry, handler);
        };
    }

protected:
    // The window's name in its error boxes: its caption, or "Vantor III" when that is blank.
    virtual QString errorCaption() const;

    virtual void load() {}
    virtual void activate() {}
    virtual bool queryUnload(UnloadMode) { return true; }
    virtual void unloaded() {}

    // A deferred task owned by this window (1 ms unless told otherwise); `name` is how logs and
    // error reports call it.
    DeferredTask* makeTask(const char* name, std::function<void()> callback, int intervalMs = 1);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class Forms;
    void runLoad();
    void becomeActive();
    void handActivationOn();
    void moveToCentre();
    void fitOuterHeight();

    bool unloading_ = false;
    bool centring_ = false;  // centred until the window system has framed the window
    QSize centredSize_;      // the outer size the window was centred with
    int outerHeight_ = 0;    // the outer height kept by setOuterHeight(); 0: none
    int assumedFrame_ = 0;
    int outerClientWidth_ = 0;
    std::map<QString, QString> phrases_;  // by handler name, see describeHandlers()
};

// A command button with its caption at its place in the window.
QPushButton* makeCommandButton(QWidget* parent, const QString& caption, const QRect& geometry);

// Runs a modal dialog (message box, file dialog) for the program's active window. When it closes
// the window manager may hand the focus to another window of the program (some do so for tool
// windows); that is not the user bringing it to the front, so for a moment afterwards such an
// activation gives the focus back to the window that opened the dialog and runs no handler.
int runModal(QDialog& dialog);

// The window registry: one instance per window class, created on first touch, destroyed on unload
// and created afresh on the next touch. Windows reach each other through it.
class Forms {
public:
    template <class T>
    static T& get()
    {
        if (Form* form = lookup(T::staticMetaObject.className())) return static_cast<T&>(*form);
        auto* form = new T;
        install(T::staticMetaObject.className(), form);
        return *form;
    }

    template <class T>
    static T* find()
    {
        return static_cast<T*>(lookup(T::staticMetaObject.className()));
    }

    template <class T>
    static bool isLoaded()
    {
        return find<T>() != nullptr;
    }

    // True when the window is loaded and shown.
    template <class T>
    static bool isVisible()
    {
        const T* form = find<T>();
        return form && form->isVisible();
    }

    // Unloads the window of that class name; does nothing when it is not loaded.
    static bool unload(const QString& className, UnloadMode mode = UnloadMode::Code);

    static Form* lookup(const QString& className);
    static Form* active();
    static QStringList loadedNames();

    // From now on no activation handler runs: the program is ending.
    static void beginShutdown();
    static bool shuttingDown();

    // Destroys every window at once without running a handler, and forgets the active one (tests).
    static void destroyAll();

private:
    friend class Form;
    static void install(const QString& className, Form* form);
    static void forget(Form* form);
};

}  // namespace platform
