#pragma once
// A window of the program: a QWidget whose Qt events become calls of the classic message
// handlers (WMLButtonDown, WMKeyUp, WMSetFocus, WMTimer, ...), with numbered commands, timers
// by id, and a backing picture.
//
// Pixels: the window keeps its own picture (a QImage of its logical size). Paint and every
// drawing outside painting (DC) go into that picture; paintEvent only copies it to the
// screen. Invalidate marks it for repainting: Paint runs into it again before the next copy
// or the next look at Image(). What the player sees is exactly Image().
//
// Commands: a window declares the commands it handles with OnCommand (its message map). A
// command sent to a window goes first to the window that has the keyboard focus inside it,
// then up through the parents; the first that handles it runs it, and a command nobody
// handles reaches the target window's DefCommandProc. A window that an open modal box waits
// on runs no command.
//
// Life: children are created in construction order; Create runs SetupWindow once the widget
// tree exists (the base SetupWindow creates the children, so a child is set up inside its
// parent's SetupWindow).

#include "platform/window_drag.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>

class TWindow : public QWidget {
    Q_OBJECT
public:
    explicit TWindow(TWindow* parent = nullptr, const QString& title = {});
    ~TWindow() override;

    // Creates the window: SetupWindow runs once.
    void Create();
    bool IsCreated() const { return created_; }

    int Id() const { return id_; }
    void SetId(int id) { id_ = id; }
    TWindow* ParentWindow() const;
    // The child window with a control id, or null.
    TWindow* ChildWithId(int id) const;

    // Commands.
    void OnCommand(int command, std::function<void()> handler);
    bool HandlesCommand(int command) const { return handlers_.count(command) != 0; }
    // Runs this window's own handler of a command; false when it has none.
    bool RunCommandHandler(int command);
    // Sends a command to this window: the focused window inside it first, then up to this one,
    // then DefCommandProc.
    void SendCommand(int command);
    virtual void DefCommandProc(int command);

    // Pixels.
    void SetBackground(QColor colour) { background_ = colour; }
    void Invalidate();
    // The window's picture, repainted first when it is marked for repainting.
    const QImage& Image();
    // Drawing outside Paint: a painter on the window's picture; the screen follows when the
    // painter is gone.
    class DrawingContext {
    public:
        explicit DrawingContext(TWindow* window);
        ~DrawingContext();
        QPainter* operator->() { return &painter_; }
        QPainter& operator*() { return painter_; }

    private:
        TWindow* window_;
        QPainter painter_;
    };
    std::unique_ptr<DrawingContext> GetDC();

    // Timers by id.
    void SetTimer(int id, int milliseconds);
    void KillTimer(int id);
    bool HasTimer(int id) const { return timers_.count(id) != 0; }
    // Delivers a tick of a running timer now, as its timer message would.
    void SendTimerMessage(int id)
    {
        if (HasTimer(id)) WMTimer(id);
    }
    int TimerCount() const { return int(timers_.size()); }

    // Whether a second quick press arrives as WMLButtonDblClk (true) or as a plain press.
    void SetDeliversDoubleClicks(bool on) { doubleClicks_ = on; }

protected:
    virtual void SetupWindow();
    virtual void Paint(QPainter& dc) { Q_UNUSED(dc); }

    virtual void WMLButtonDown(QPoint point, Qt::KeyboardModifiers modifiers);
    virtual void WMLButtonDblClk(QPoint point) { Q_UNUSED(point); }
    virtual void WMLButtonUp(QPoint point) { Q_UNUSED(point); }
    virtual void WMMouseMove(QPoint point) { Q_UNUSED(point); }
    virtual void WMRButtonDown(QPoint point) { Q_UNUSED(point); }
    virtual void WMKeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual void WMKeyUp(int key, Qt::KeyboardModifiers modifiers) { Q_UNUSED(key); Q_UNUSED(modifiers); }
    virtual void WMSetFocus() {}
    virtual void WMKillFocus() {}
    virtual void WMTimer(int id) { Q_UNUSED(id); }
    virtual void WMDestroy() {}

    // Moves the top-level window with the mouse, as if its caption had been grabbed.
    void StartWindowDrag();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    friend class TFrame;
    void Destroy();

private:
    void Render();

    int id_ = 0;
    bool created_ = false;
    bool destroyed_ = false;
    bool dirty_ = true;
    bool doubleClicks_ = false;
    QColor background_ = QColor(192, 192, 192);
    QImage image_;
    std::map<int, std::function<void()>> handlers_;
    std::map<int, int> timers_;  // our id -> Qt timer id
    QPoint lastPressLocal_, lastPressGlobal_;  // the press being handled, for StartWindowDrag
    TWindowDrag drag_;
    // Keys pressed while this window had the focus and not yet released: WMKeyUp is for these only.
    std::set<int> pressedKeys_;
};
