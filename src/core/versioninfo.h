#pragma once
// The program's version resource: product, model, company and version texts.

#include <QString>

namespace zl604 {

struct VersionInfo {
    QString productName;     // main window caption, message box titles, file headers
    QString modelName;       // "ZL604": prefix of chart/setup file-type descriptions
    QString companyName;
    QString fileDescription;
    QString url;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The values the build was configured with.
[[nodiscard]] const VersionInfo& versionInfo();

// The application name under which the per-user configuration store keeps its values.
inline constexpr const char* kSettingsAppName = "KvZL604Tools";

} // namespace zl604
