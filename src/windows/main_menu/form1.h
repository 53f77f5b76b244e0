#pragma once

#include "platform/form.h"

#include <QString>
#include <array>

class QFrame;
class QLabel;

namespace platform {
class ControlEvents;
class DeferredTask;
class FramePanel;
enum class FrameLook;
}  // namespace platform

// The main menu, the program's home: three buttons lead to My Categories, Settings and the
// category editor, three icons to the quick launch bar, the About box and the exit. Its load
// also welcomes a first-time user and takes the click sound from the options.
class Form1 : public platform::Form {
    Q_OBJECT
public:
    Form1();

    // Boxes 0 to 2 are the buttons, 3 to 5 the icons.
    static constexpr int kMyCategories = 0;
    static constexpr int kSettings = 1;
    static constexpr int kEditCategories = 2;
    static constexpr int kQuickLaunch = 3;
    static constexpr int kAbout = 4;
    static constexpr int kExit = 5;

    QLabel* Label2;                       // the welcome text
    platform::FramePanel* Picture1;       // the button panel
    std::array<QWidget*, 3> Back{};       // the button boxes
    std::array<QLabel*, 3> ButtonText{};  // their labels
    QFrame* Frame1;                       // the info panel
    QLabel* ProgramTitle;
    QLabel* Program;
    platform::FramePanel* Picture2;  // the icon bar
    std::array<QLabel*, 6> Icon{};   // 3 to 5
    QLabel* Label1;                  // the clock

    // Hidden cells: the stored protection flags as text.
    QString Label4 = QStringLiteral("0");  // "MyProgramsPassword"
    QString Label5 = QStringLiteral("0");  // "SettingsPassword"
    bool FirstTime = false;                // "FirstTime" at the last load

    platform::DeferredTask* Timer1;  // runs the load again (after Settings' OK)
    platform::DeferredTask* Timer2;  // the clock's tick

    void Form_Load();
    // First start: offers to fill the categories from the installed applications; true when it
    // filled them.
    bool FillFromInstalledApplications();
    void Timer1_Timer();
    void Timer2_Timer();
    void Back_MouseMove(int index);
    void ButtonText_MouseMove(int index);
    void Icon_MouseMove(int index);
    void Panel_MouseMove();
    void Form_MouseMove();
    void Back_Click(int index);
    void ButtonText_Click(int index);
    void Icon_Click(int index);

    void FlattenFrames();
    void RaiseFrame(int index);
    void SinkFrame(int index);
    platform::FrameLook frameLook(int index) const;

protected:
    void load() override;
    void activate() override;
    bool queryUnload(platform::UnloadMode mode) override;

private:
    void buildButtonPanel();
    void buildInfoPanel();
    void buildIconBar();
    void connectEvents();
    void connectKeys();
    void setFrame(int index, platform::FrameLook look);
    void showInfo(int index);
    void openMyCategories();
    void openSettings(bool withoutPreview);
    void openPasswordDialog(const QString& target);

    platform::ControlEvents* backEvents_;
    platform::ControlEvents* textEvents_;
    platform::ControlEvents* iconEvents_;
    platform::ControlEvents* panelEvents_;
    platform::ControlEvents* formEvents_;
};
