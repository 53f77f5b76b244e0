/*
 * Implements the window base class Form and the registry of loaded windows that it shares with
 * Forms and runModal(). One Registry holds the class-name map, the active window, a
 * most-recently-active list, and the modal and shutdown flags. Forms::install() registers a window
 * and runs its load handler. Showing a window, or a WindowActivate event, makes it active through
 * becomeActive(), and hiding or unloading the active window hands activation to the most recent
 * visible one. unload() asks queryUnload(), then disarms tasks, hides, forgets and deletes the
 * window later, and handler failures are reported with a phrase chosen by phraseFor().
 */
#include "platform/form.h"

#include "platform/application.h"
#include "platform/deferred_task.h"
#include "platform/drawing.h"
#include "platform/message_box.h"

#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace platform {

namespace {

struct Registry {
    // One window per class name: installing under a taken name replaces the pointer without
    // unloading the earlier window.
    std::map<QString, Form*> forms;
    // QPointer becomes null when the window is destroyed, so a deleted active window reads as
    // none.
    QPointer<Form> active;
    // Counts nested runModal() calls currently inside exec().
    int modalDepth = 0;
    bool settlingAfterModal = false;     // the window manager may still be moving the focus
    std::vector<QPointer<Form>> recent;  // most recently active first
    bool shuttingDown = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

Qt::WindowFlags flagsFor(FormStyle style)
{
    // The two tool styles have no minimise button, and Borderless also drops the title bar.
    // FixedSingle gets a normal top-level window.
    switch (style) {
        case FormStyle::FixedTool:
            return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint;
        case FormStyle::Borderless: return Qt::Tool | Qt::FramelessWindowHint;
        case FormStyle::FixedSingle: break;
    }
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

// "Picture3_Click(2)" → "Picture3_Click".
QString withoutIndex(const QString& entry)
{
    // Keeps the text before the first '('; an entry with no '(' comes back whole.
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    return open < 0 ? entry : entry.left(open);
}

// What a handler nobody described does, judged by its name, so that no name reaches the user.
QString phraseOfKind(const QString& entry)
{
    // Exact handler names are checked first, then suffixes. A _Click handler whose name starts
    // with none of List, Combo or mnu falls through to the generic phrase.
    if (entry == QLatin1String("Form_Load")) return QStringLiteral("open");
    if (entry == QLatin1String("Form_Activate")) return QStringLiteral("bring itself up to date");
    if (entry == QLatin1String("Form_QueryUnload")) return QStringLiteral("close");
    if (entry.endsWith(QLatin1String("_Timer"))) return QStringLiteral("finish its work");
    if (entry.endsWith(QLatin1String("_Click"))) {
        if (entry.startsWith(QLatin1String("List")) || entry.startsWith(QLatin1String("Combo")))
            return QStringLiteral("show what you chose");
        if (entry.startsWith(QLatin1String("mnu")))
            return QStringLiteral("do what you chose in the menu");
    }
    return QStringLiteral("do what you asked");
}

}  // namespace

// Every window of the program uses the same window font.
Form::Form(FormStyle style) : QWidget(nullptr, flagsFor(style))
{
    setFont(windowFont("Tahoma", 8.25));
    pinLayoutColours(this);
}

Form::~Form()
{
    // Clears this window from the name map even when it is deleted without unload().
    Forms::forget(this);
}

void Form::runLoad()
{
    guarded(this, "Form_Load", [this] { load(); });
}

void Form::reportError(const QString& entry, const QString& readableReason)
{
    // For example, with the title "Notes" and no description for "Command1_Click(2)", the text
    // reads "Notes could not do what you asked."
    QString text = QStringLiteral("%1 could not %2.").arg(errorCaption(), phraseFor(entry));
    if (!readableReason.isEmpty()) text += QStringLiteral("\n\n") + asSentence(readableReason);
    MessageBox(text, MsgIcon::Exclamation, QStringLiteral("Vantor III Error"));
}

QString Form::errorCaption() const
{
    // A blank or whitespace-only title falls back to the fixed program name.
    return windowTitle().trimmed().isEmpty() ? QStringLiteral("Vantor III") : windowTitle();
}

void Form::describeHandlers(std::initializer_list<std::pair<const char*, const char*>> phrases)
{
    for (const auto& [entry, phrase] : phrases) {
        // A later description of the same entry overwrites the earlier one.
        phrases_[QString::fromLatin1(entry)] = QString::fromUtf8(phrase);
    }
}

QString Form::phraseFor(const QString& entry) const
{
    // The indexed name is tried first, so "Picture3_Click(2)" can have its own phrase while other
    // indexes share the one for "Picture3_Click".
    for (const QString& name : {entry, withoutIndex(entry)}) {
        if (const auto found = phrases_.find(name); found != phrases_.end()) return found->second;
    }
    return phraseOfKind(withoutIndex(entry));
}

void Form::setClientSize(int width, int height)
{
    // A fixed size also sets the minimum and maximum, so the user cannot resize the window.
    setFixedSize(width, height);
}

void Form::setOuterHeight(int clientWidth, int outerHeight, int assumedFrame)
{
    // The values are kept because the frame height is only known once the window system frames the
    // window; event() calls fitOuterHeight() again on each move or show.
    outerClientWidth_ = clientWidth;
    outerHeight_ = outerHeight;
    assumedFrame_ = assumedFrame;
    fitOuterHeight();
}

int Form::frameHeight() const
{
    // An unframed window has a frameGeometry equal to its client size, so assumedFrame_ is used
    // until a real frame appears. With an outer height of 400 and a frame of 30, the client height
    // is 370.
    const int drawn = frameGeometry().height() - height();
    return drawn > 0 ? drawn : assumedFrame_;
}

void Form::fitOuterHeight()
{
    const QSize client(outerClientWidth_, outerHeight_ - frameHeight());
    // Comparing all three sizes avoids calling setFixedSize on every move when nothing changed.
    if (size() != client || minimumSize() != client || maximumSize() != client) {
        setClientSize(client.width(), client.height());
    }
}

void Form::centreOnScreen()
{
    centring_ = true;
    moveToCentre();
}

// A window's position is that of its frame's corner, so the outer size decides.
void Form::moveToCentre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    centredSize_ = frameGeometry().size();
    move(area.x() + (area.width() - centredSize_.width()) / 2,
         area.y() + (area.height() - centredSize_.height()) / 2);
    // While the frame still equals the client size, centring_ stays set, and event() centres the
    // window again once its frame size changes.
    if (centredSize_ != size()) centring_ = false;  // framed: placed for good
}

DeferredTask* Form::makeTask(const char* name, std::function<void()> callback, int intervalMs)
{
    return new DeferredTask(this, std::move(callback), intervalMs, name);
}

void Form::setVisible(bool visible)
{
    // An unloading window stays hidden even if code tries to show it.
    if (visible && unloading_) return;
    const bool wasVisible = isVisible();
    QWidget::setVisible(visible);
    if (visible) {
        // Window managers offer minimise even on tool windows: showing one brings it back.
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
        becomeActive();
    } else if (wasVisible && registry().active == this) {
        handActivationOn();
    }
}

void Form::becomeActive()
{
    Registry& r = registry();
    // Activating the same window again does not rerun activate().
    if (r.active == this) return;
    r.active = this;
    // Drops dead pointers and this window's old place before putting it at the front.
    std::erase_if(r.recent, [this](const QPointer<Form>& f) { return !f || f == this; });
    r.recent.insert(r.recent.begin(), this);
    if (!r.shuttingDown) guarded(this, "Form_Activate", [this] { activate(); });
}

// The active window went away: the most recently active visible window takes over, as a window
// manager would do.
void Form::handActivationOn()
{
    Registry& r = registry();
    r.active = nullptr;
    for (const QPointer<Form>& form : r.recent) {
        // The window itself and hidden or unloading windows are skipped; if none qualifies, no
        // window stays active.
        if (form && form != this && form->isVisible() && !form->unloading_) {
            form->becomeActive();
            return;
        }
    }
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && isVisible() && !unloading_) {
        Registry& r = registry();
        const bool afterModal = r.modalDepth > 0 || r.settlingAfterModal;
        // During a modal dialog, and for a short while after one, another window's activation is
        // undone by reactivating the registered active window, as long as it is still visible.
        if (!afterModal || !r.active || !r.active->isVisible()) {
            becomeActive();
        } else if (r.active != this) {
            r.active->activateWindow();
        }
    }
    // Qt gives the window system the application's name for an empty title; a blank shows nothing.
    const bool titled = event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange;
    if (titled && windowTitle().isEmpty() && windowHandle()) {
        windowHandle()->setTitle(QStringLiteral(" "));
    }
    if (event->type() == QEvent::Polish) pinStyledControls(this);
    // The window system reports a new frame with a move of the client area.
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Show;
    if (placed && outerHeight_ > 0) fitOuterHeight();
    if (placed && centring_ && frameGeometry().size() != centredSize_) moveToCentre();
    return QWidget::event(event);
}

// Code unloads through unload(); a close event is the user's close box or window menu.
void Form::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window, so unload() decides.
    event->ignore();
    unload(UnloadMode::UserClose);
}

bool Form::unload(UnloadMode mode)
{
    // A second unload, such as a close while unloading, reports success without asking queryUnload
    // again.
    if (unloading_) return true;
    // A query-unload that fails does not keep the window: the user must be able to close it.
    bool allowed = true;
    guarded(this, "Form_QueryUnload", [&] { allowed = queryUnload(mode); });
    if (!allowed) return false;
    unloading_ = true;
    unloaded();
    // Tasks are disarmed before deleteLater so that none fires on a window that is about to be
    // deleted.
    for (DeferredTask* task : findChildren<DeferredTask*>()) task->disarm();
    QWidget::setVisible(false);
    if (registry().active == this) handActivationOn();
    Forms::forget(this);
    deleteLater();
    return true;
}

QPushButton* makeCommandButton(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    return button;
}

int runModal(QDialog& dialog)
{
    Registry& r = registry();
    const QPointer<Form> opener = r.active;
    ++r.modalDepth;
    // exec() runs a nested event loop, and WindowActivate events inside it see modalDepth above
    // zero.
    const int result = dialog.exec();
    --r.modalDepth;
    // Only the outermost dialog returns focus, and only to an opener that still exists and is
    // visible.
    if (r.modalDepth == 0 && opener && opener->isVisible()) {
        r.settlingAfterModal = true;
        opener->activateWindow();
        // Long enough for a window manager's focus hand-over, short enough to go unnoticed.
        QTimer::singleShot(300, [] { registry().settlingAfterModal = false; });
    }
    return result;
}

Form* Forms::lookup(const QString& className)
{
    const auto& forms = registry().forms;
    const auto it = forms.find(className);
    return it == forms.end() ? nullptr : it->second;
}

void Forms::install(const QString& className, Form* form)
{
    registry().forms[className] = form;
    form->runLoad();
}

void Forms::forget(Form* form)
{
    auto& forms = registry().forms;
    std::erase_if(forms, [form](const auto& entry) { return entry.second == form; });
}

bool Forms::unload(const QString& className, UnloadMode mode)
{
    Form* form = lookup(className);
    // An unknown class name counts as already unloaded.
    return !form || form->unload(mode);
}

Form* Forms::active()
{
    return registry().active;
}

QStringList Forms::loadedNames()
{
    QStringList names;
    for (const auto& [name, form] : registry().forms) names << name;
    return names;
}

void Forms::beginShutdown()
{
    registry().shuttingDown = true;
}

bool Forms::shuttingDown()
{
    return registry().shuttingDown;
}

void Forms::destroyAll()
{
    Registry& r = registry();
    r.shuttingDown = true;
    // The map is copied and cleared before deleting, because each destructor calls
    // Forms::forget(), which erases from the map.
    const auto forms = r.forms;
    r.forms.clear();
    for (const auto& [name, form] : forms) delete form;
    r.active = nullptr;
    r.recent.clear();
    // shuttingDown is held true only while the windows are deleted, then reset.
    r.shuttingDown = false;
}

}  // namespace platform
