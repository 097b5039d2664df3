#pragma once
// frmCursors: the read-out of the Y/t cursors of the selected Channel — the
// times at the two time cursors and the trace values at the two amplitude
// cursors, with their differences. The texts come from the core's cursor rules.

#include "views/ytgeometry.h"

#include <QWidget>

#include <vector>

class QTableWidget;

namespace zl604 {

class CursorWindow : public QWidget {
    Q_OBJECT

public:
    // The narrowest grid columns, in pixels at 15 twips per pixel; a column is
    // wider where the font needs it for its texts.
    static constexpr std::array<int, kCursorGridColumns> kTimeColumnWidths{975 / 15, 915 / 15, 915 / 15, 1035 / 15};
    static constexpr std::array<int, kCursorGridColumns> kAmplColumnWidths{945 / 15, 1035 / 15, 1035 / 15, 1035 / 15};

    explicit CursorWindow(QWidget* parent = nullptr);

    // Caption and every cell (UpdateCursorWindowValues).
    void showTexts(const YtCursorWindowTexts& texts);

    [[nodiscard]] QTableWidget* timeGrid() const { return m_time; }
    [[nodiscard]] QTableWidget* amplGrid() const { return m_ampl; }

signals:
    // The user closed the window with its close box. The window hides itself
    // and stays loaded; the Cursors command is to be switched off.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTableWidget* makeGrid(const QString& name, int rows);
    // Columns as wide as their texts need (at least the reserved widths), the
    // grids as large as their cells.
    void fitGrids();

    QTableWidget* m_time = nullptr;
    QTableWidget* m_ampl = nullptr;
    std::vector<int> m_timeWidths;  // reserved: the twips widths or the widest plausible number
    std::vector<int> m_amplWidths;
};

} // namespace zl604
