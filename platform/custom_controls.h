#pragma once
// The custom dialog controls: the patterned dialog face, bitmap push buttons, bitmap-only
// pictures and recessed or raised panels and lines. Dialog templates name them by class
// ("BorDlg", "BorBtn", "BorShade"), compared without regard to case.
//
// A bitmap button with control id N shows bitmap N + 1000 normally, N + 3000 while pressed
// and N + 5000 while it has the focus; the standard ids 1 (OK), 2 (Cancel), 3 (Abort) and
// 998 (Help) follow the same rule with the program's own pictures.

#include <QImage>
#include <QPushButton>
#include <QWidget>

struct TControlTemplate;

enum BorButtonStyle : unsigned { BBS_DEFAULT = 0x0001, BBS_BITMAP = 0x8000 };
enum BorShadeStyle : unsigned { BSS_RECESSED = 1, BSS_HLINE = 4, BSS_RAISED = 6 };

// Paints the patterned grey face of a custom dialog.
void PaintDialogFace(QPainter& painter, const QRect& rect);
bool IsCustomDialogClass(const QString& className);

class TBorButton : public QPushButton {
    Q_OBJECT
public:
    TBorButton(int id, const QString& text, QWidget* parent);
    int Id() const { return id_; }
    // The keyboard state of the input event being handled, while it clicks the button;
    // none for a click that no event of the button's own makes (a delayed or programmatic one).
    Qt::KeyboardModifiers ClickModifiers() const { return clickModifiers_; }
    // Clicks the button now, as the key or press with these modifiers would.
    void ClickWith(Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int id_;
    QImage normal_, pressed_, focused_;
    Qt::KeyboardModifiers clickModifiers_;
};

// A picture that is no button: bitmap N + 1000 of its control id, centred.
class TBorPicture : public QWidget {
    Q_OBJECT
public:
    TBorPicture(int id, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

class TBorShade : public QWidget {
    Q_OBJECT
public:
    TBorShade(unsigned style, const QString& heading, QWidget* parent);
    const QString& Heading() const { return heading_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned style_;
    QString heading_;
};

// Makes the widget of one template control (custom or standard class), or null for an
// unknown class.
QWidget* CreateTemplateControl(const TControlTemplate& control, QWidget* parent);
