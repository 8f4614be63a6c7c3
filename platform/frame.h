#pragma once
// The frame of a top-level window with a menu bar: the caption, the menu bar and a client
// window of a fixed size below it. The client window is the program's window object; the
// frame only hosts it. Menu choices are sent to the client as commands; closing the frame
// destroys the client (WMDestroy) and then says so with `closed`.

#include <QMainWindow>

class QMenuBar;
class TWindow;

class TFrame : public QMainWindow {
    Q_OBJECT
public:
    // Takes ownership of the client; the frame's title follows the client's title.
    TFrame(TWindow* client, QSize clientSize);

    TWindow* Client() const { return client_; }
    QMenuBar* Bar() const;
    // Sends the command of a menu item to the client, unless the item is greyed.
    void ChooseMenuItem(int command);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TWindow* client_;
};

// The screen point of a window's client area: below the caption and menu bar of a frame, the
// widget's own corner for any other window.
QPoint ClientOrigin(const QWidget* window);

// The client area of a window: a frame's client window, any other window itself.
const QWidget* ClientArea(const QWidget* window);

// The frame that hosts a client window, or null for a window without one.
TFrame* FrameOf(const TWindow* client);
