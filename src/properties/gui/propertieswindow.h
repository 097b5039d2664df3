#pragma once
// frmProperties: the display properties in six tabs of property grids (Text,
// Plot Y/t, Histogram, Plot Drift, 3D View, Capture), the first four with one
// grid per data kind. Every accepted edit goes into the model at once and ends
// in propertiesApplied(), on which the main window redraws its views. Closing
// the window only hides it.
//
// The grids are bound to the fields of the model passed in, which must outlive
// the window.

#include "core/gui/prompter.h"
#include "processing/measurementrecord.h"
#include "properties/displayproperties.h"
#include "properties/propertypages.h"
#include "properties/propertyvalidation.h"

#include <QMainWindow>

#include <array>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QMenu;
class QStackedWidget;
class QTabWidget;

namespace zl604 {

class AdminPassword;
class PropertyGrid;
class SettingsStore;

class PropertiesWindow final : public QMainWindow {
    Q_OBJECT
public:
    PropertiesWindow(DisplayProperties& model, Prompter& prompter, QString programFolder,
                     QWidget* parent = nullptr);
    ~PropertiesWindow() override;

    // Copies the model into every grid (values, number formats, read-only states).
    void RefreshProperties();
    // After the model changed: derived colours, then captureStatusTextChanged()
    // and propertiesApplied().
    void ApplyProperties();
    // The Default command's work once confirmed: every group back to its
    // defaults (the capture group only while no capture runs), grids
    // refreshed, properties applied.
    void SetDefaultProperties();

    // Push one range field, moved by auto range, into its grid item (the
    // "Y-Axis Bot/Top Trace" and "X-Axis Min/Max" items of the kind's page).
    void RefreshProperties_Yt_Min(int kind, int channel, int trace);
    void RefreshProperties_Yt_Max(int kind, int channel, int trace);
    void RefreshProperties_NoiseAna_Min(int kind, int channel, int trace);
    void RefreshProperties_NoiseAna_Max(int kind, int channel, int trace);
    void RefreshProperties_Drift_Min(int kind, int channel, int trace);
    void RefreshProperties_Drift_Max(int kind, int channel, int trace);

    // Shows the window at the grid of a view and data kind with the items of
    // Channel `channel` (0..7) in view; the 3D view has no channels.
    void EnsureVisible(ViewMode view, int kind, int channel);
    // Shows the window at the grid of a view and data kind with a category in view.
    void showCategory(ViewMode view, int kind, const QString& caption);
    // Shows the window at the capture page with the item (or category) of
    // that caption selected.
    void showCaptureItem(const QString& caption);
    // The capture settings cannot be edited while a capture runs.
    void setCapturePageReadOnly(bool readOnly);
    [[nodiscard]] bool capturePageReadOnly() const;

    // The grid of a page (the kind counts for Text, Plot Y/t, noise analysis and drift).
    [[nodiscard]] PropertyGrid* grid(PageKind page, int kind = 0) const;
    [[nodiscard]] const QString& lastPropertiesFile() const { return m_lastFile; }

    // The administrator password the "Password" tab changes, and the store its
    // digest is written to at once. Both must outlive the window; until they
    // are set the change command stays disabled.
    void setAdministratorPassword(AdminPassword* password, SettingsStore* store);

signals:
    void propertiesApplied();
    // The capture status the main window shows while no capture runs.
    void captureStatusTextChanged(const QString& text);

private:
    // building (propertieswindow.cpp)
    void buildMenus();
    void buildTabs();
    QWidget* buildKindTab(int tab, const char* selectorName);
    PropertyGrid* buildGrid(int page, QWidget* parent);
    [[nodiscard]] static int pageIndex(int tab, int kind);
    void showView(int tab, int kind);
    void present();

    // editing (propertieswindow_edit.cpp)
    void onValueChanged(int page, const QString& caption, const QString& text);
    void onButtonPressed(int page, const QString& caption);
    void acceptValue(int page, PropertyItem& item, const QString& text);
    void chooseTextureFile(int page, PropertyItem& item);
    void chooseCaptureFile(int page, PropertyItem& item);
    void setMenusEnabled(bool enabled);
    void refreshPage(int page);
    void refreshItem(int tab, int kind, int channel, int trace, const QString& suffix);
    void keepRunningCaptureSettings(DisplayProperties& replacement) const;
    void onDefaultCommand();
    void onFileOpen();
    void onFileSaveAs();
    void message(const QString& text);

    // administrator password (propertieswindow_password.cpp)
    QWidget* buildPasswordTab();
    void onPasswordChange();

    DisplayProperties& m_model;
    Prompter& m_prompter;
    QString m_programFolder;
    QString m_lastFile;
    std::vector<PropertyPage> m_pages;      // file order: Text 0-2, Y/t 3-5, noise 6-8, drift 9-11, 3D, capture
    std::vector<PropertyGrid*> m_grids;     // one per page
    QTabWidget* m_tabs = nullptr;
    std::array<QComboBox*, 4> m_kindSelectors{};
    std::array<QStackedWidget*, 4> m_kindStacks{};
    QMenu* m_mnuFile = nullptr;
    QAction* m_mnuDefault = nullptr;

    AdminPassword* m_adminPassword = nullptr;
    SettingsStore* m_passwordStore = nullptr;
    QLineEdit* m_txtPasswordOld = nullptr;
    QLineEdit* m_txtPasswordNew = nullptr;
    QLineEdit* m_txtPasswordConfirmation = nullptr;
    QPushButton* m_cmdPasswordChange = nullptr;
    QLabel* m_lblPasswordHint = nullptr;
};

} // namespace zl604
