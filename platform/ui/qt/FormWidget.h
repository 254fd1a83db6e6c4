#pragma once

#include <QWidget>

class TForm;
class TQtFormWindow;

// The Qt window of a TForm: it shows the form's composed surface and hands every event of the
// window to the form, which routes it to its controls. A key that goes to a child widget reaches the
// form first, and the child gets it only when the form leaves it.
class TFormWidget : public QWidget {
public:
    TFormWidget(TForm& form, TQtFormWindow& window);

    TForm& Form() const { return form_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Press(QMouseEvent* event, bool secondOfDouble);
    // Whether the form acted on the key.
    bool PassKey(QKeyEvent& event);
    bool ChildHasFocus() const;

    TForm& form_;
    TQtFormWindow& window_;
    bool secondPressSeen_ = false;
    struct KeyRelease {
        int key = 0;
        quint64 timestamp = 0;
    };
    KeyRelease lastRelease_;
};
