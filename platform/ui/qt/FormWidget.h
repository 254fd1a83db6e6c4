#pragma once

#include <QWidget>

class TForm;
class TQtFormWindow;

// The Qt window of a TForm: it shows the form's composed surface and hands every mouse event to the
// form, which routes it to its controls.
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

private:
    void Press(QMouseEvent* event, bool secondOfDouble);

    TForm& form_;
    TQtFormWindow& window_;
    bool secondPressSeen_ = false;
};
