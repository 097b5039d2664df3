#pragma once
// The about window: product, version, maker, the machine's memory and the web
// address. The same window serves as the notice shown while the program starts.

#include <QDialog>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace zl604 {

class InfoWindow : public QDialog {
    Q_OBJECT

public:
    // Opens an address with its default handler; replaced in tests.
    using UrlOpener = std::function<void(const QUrl&)>;

    // Reads the machine's memory and opens addresses with the desktop's handler.
    explicit InfoWindow(QWidget* parent = nullptr);
    // physicalMemoryBytes: total memory to show (no value: unknown);
    // opener: called with the address when it is clicked (empty: the desktop's handler).
    InfoWindow(std::optional<quint64> physicalMemoryBytes, UrlOpener opener, QWidget* parent = nullptr);

    // "Physical Memory: " and the size in kB with the locale's grouping.
    [[nodiscard]] static QString physicalMemoryText(std::optional<quint64> bytes);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void fillTexts(std::optional<quint64> physicalMemoryBytes);

    UrlOpener m_opener;
    QLabel* m_url = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace zl604
