#pragma once
// frmSettingsAutoTune: a view of the automatic tuning (AutoTuning): the lists
// of what the System tunes by itself (mode and Channel selection), the Start
// command and the progress the System reports, with a ticker while the tuning
// waits or runs. The settings window opens it modally; it cannot be closed
// while a tuning runs.

#include "settings/autotuning.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QTimer;

namespace zl604 {

class AutoTuneWindow final : public QDialog {
    Q_OBJECT
public:
    // The tuning must outlive the window.
    explicit AutoTuneWindow(AutoTuning& tuning, QWidget* parent = nullptr);

    [[nodiscard]] AutoTuning& tuning() const { return m_tuning; }
    // The picture the ticker shows: 0..7, advanced by every tick.
    [[nodiscard]] int tickerFrame() const { return m_tickerFrame; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showTuning();
    void startTicker(int interval);
    void stopTicker();
    void tick();
    void showTickerFrame();

    AutoTuning& m_tuning;
    AutoTuning::Status m_shownStatus = AutoTuning::Status::Idle;
    QComboBox* m_cboMode = nullptr;
    QComboBox* m_cboAffectedChannel = nullptr;
    QAction* m_tbStart = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_picTicker = nullptr;
    QTimer* m_tmrAutoTune = nullptr;
    int m_tickerFrame = 0;
};

} // namespace zl604
