#pragma once

#include <QWidget>

class QProgressBar;

// The splash window shown while the console's windows are created.
class TForm_PageAccueil : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Steps = 17;

    TForm_PageAccueil();
    void StepIt();
    int Position() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QProgressBar *ProgressBar_accueil;
};
