/*
 * Builds the program's version record once from build-time macros and hands out that single shared
 * instance.
 */
#include "core/versioninfo.h"

#include "versioninfo_values.h"

namespace zl604 {

const VersionInfo& versionInfo()
{
    // Initialized on the first call, and thread-safe under the language's rules for local statics.
    static const VersionInfo info{
        QStringLiteral(ZL604_VI_PRODUCT_NAME),   QStringLiteral(ZL604_VI_MODEL_NAME),
        QStringLiteral(ZL604_VI_COMPANY_NAME),   QStringLiteral(ZL604_VI_FILE_DESCRIPTION),
        QStringLiteral(ZL604_VI_URL),            ZL604_VI_VERSION_MAJOR,
        ZL604_VI_VERSION_MINOR,                  ZL604_VI_VERSION_REVISION,
    };
    return info;
}

} // namespace zl604
