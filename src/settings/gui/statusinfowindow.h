#pragma once
// frmSettingsStatusInfo: the decoded "System Status" and "Preamplifier Status"
// words of the connected System, one tab each with a one-line summary and the
// table of listed conditions (the set ones in red).

#include "settings/statusinfo.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QTableWidget;
class QTabWidget;

namespace zl604 {

class StatusInfoWindow final : public QWidget {
    Q_OBJECT
public:
    explicit StatusInfoWindow(QWidget* parent = nullptr);

    // Rebuilds both tabs from the texts of the two status items of the
    // settings window's generic page (as shown there, e.g. "3" or "?").
    void RefreshStatusInfo(const QString& systemStatusText, const QString& preamplifierStatusText);
    // The same from the two words themselves.
    void RefreshStatusInfo(qint64 systemStatus, qint64 preamplifierStatus);
    // The tab of one word (the status buttons of the two items choose it).
    void selectTab(StatusWord word);
    [[nodiscard]] StatusWord currentTab() const;

private:
    void showReport(int tab, const StatusReport& report);

    QTabWidget* m_tabs = nullptr;
    std::array<QLineEdit*, 2> m_txtStatusActual{};
    std::array<QTableWidget*, 2> m_grids{};
};

} // namespace zl604
