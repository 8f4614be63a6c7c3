#pragma once
// Shared fixtures of the test programs: a fresh settings place per test, the game started
// as the program starts it, scripted answers to modal questions, and real input events.

#include "app/puzzle_app.h"
#include "app/puzzle_window.h"
#include "controls/clock.h"
#include "controls/pushrod.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/menu.h"
#include "platform/system_clock.h"
#include "controls/commands.h"
#include "puzzle/game_state.h"
#include "grid/grid_layout.h"
#include "puzzle/wheel_rule.h"
#include "tests/fresh_config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

// The value of `key` in `section` as a settings file's text `ini` has it, read by a few lines of
// its own rather than by the store, so that a test sees what the file holds.
inline QString IniSetting(const QByteArray& ini, const QString& section, const QString& key)
{
    QString current;
    for (const QByteArray& raw : ini.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('[')) current = line.mid(1, line.size() - 2);
        else if (current.compare(section, Qt::CaseInsensitive) == 0 && line.startsWith(key + "="))
            return line.mid(key.size() + 1);
    }
    return QString();
}

// Makes a shown window the active one, as a window manager does, and waits until it is.
[[nodiscard]] inline bool MakeActive(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// A settings folder of its own and a fixed date (5 March 1994) for as long as it lives, so that
// the records' and the history's dates read the same on every run.
class RecordsConfig : public FreshConfig {
public:
    RecordsConfig() { SetTodaySource([] { return QDate(1994, 3, 5); }); }
    ~RecordsConfig() { SetTodaySource(nullptr); }
};

// Answers the modal interactions in turn; each answer sees the request. An unexpected
// modal interaction fails the test and is answered with No / Cancel.
class ModalScript {
public:
    using Answer = std::function<int(const ModalRequest&)>;
    explicit ModalScript(TApplication& app)
    {
        app.SetModalAnswerer([this](const ModalRequest& r) {
            seen.push_back(r);
            if (answers_.empty()) {
                unexpected.push_back(r.caption + " / " + r.text);
                if (r.kind == ModalKind::Dialog && r.dialog) r.dialog->Command(IDCANCEL);
                return r.kind == ModalKind::PopupMenu ? 0 : int(IDNO);
            }
            Answer next = std::move(answers_.front());
            answers_.pop_front();
            return next(r);
        });
    }
    void Then(Answer answer) { answers_.push_back(std::move(answer)); }
    void ThenReply(int reply)
    {
        Then([reply](const ModalRequest&) { return reply; });
    }
    // A modal dialog closed with a command (OK by default).
    void ThenDialog(int command = IDOK)
    {
        Then([command](const ModalRequest& r) {
            r.dialog->Command(command);
            return r.dialog->result();
        });
    }
    bool Done() const { return answers_.empty() && unexpected.isEmpty(); }

    std::vector<ModalRequest> seen;
    QStringList unexpected;

private:
    std::deque<Answer> answers_;
};

// The game as the program starts it, with the settings folder given by the caller.
class TestGame {
public:
    // `made`: an application of the test's own, for a window that watches what it is asked.
    explicit TestGame(std::unique_ptr<TPuzzleApp> made = nullptr)
    {
        SetTickCountSource([this] { return ticks; });
        app = made ? std::move(made) : std::make_unique<TPuzzleApp>();
        script = std::make_unique<ModalScript>(*app);
        app->InitInstance();
        window = app->PuzzleWindow();
        frame = window->Frame();
        QVERIFY(MakeActive(frame));
        QTest::qWait(0);
    }
    ~TestGame()
    {
        delete frame;
        script.reset();
        app.reset();
        SetTickCountSource(nullptr);
    }
    TClock* Dial(int col, int row) const { return window->Dial(col, row); }
    // The game the window shows.
    zentu::Game& Model() const { return window->CurrentGame(); }
    // Changes the game's values the way a restored game brings them back, the position kept.
    void Bring(const std::function<void(zentu::SavedGame&)>& change)
    {
        zentu::SavedGame saved = Model().Saved(ticks);
        change(saved);
        Model().Restore(saved, ticks);
    }
    void SetAllHands(int16_t hour)
    {
        for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r) Dial(c, r)->SetHands(hour, hour);
    }
    // Gives a dial the focus afresh, so that its highlighted mark starts at its upper hand.
    void Refocus(TClock* dial)
    {
        window->Pin(807)->setFocus();
        dial->setFocus();
        QTest::qWait(0);
    }
    int HandSum() const
    {
        int sum = 0;
        for (int c = -1; c <= 1; ++c)
            for (int r = -1; r <= 1; ++r) sum += Dial(c, r)->GetHand(1) + Dial(c, r)->GetHand(2);
        return sum;
    }
    void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    void Choose(int command) { frame->ChooseMenuItem(command); }
    QMenu* ViewMenu() const { return GetSubMenu(frame->Bar(), 1); }

    uint32_t ticks = 100000;
    std::unique_ptr<TPuzzleApp> app;
    std::unique_ptr<ModalScript> script;
    TPuzzleWindow* window = nullptr;
    TFrame* frame = nullptr;
};
