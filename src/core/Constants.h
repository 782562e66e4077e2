#pragma once

#include <QString>

// Application constants, and the endpoints that are settings of ours rather than preferences: each
// has its build-time default here and can be overridden by an environment variable (tests point
// them at loopback servers).
namespace Constants {
inline const QString appName = QStringLiteral("Lumetra");

// The link the rate prompt opens; empty (rating disabled) unless LUMETRA_STORE_RATING_URL is set.
QString storeRatingUrl();
// Scheme, host and optional port of the artwork catalog (LUMETRA_CATALOG_BASE).
QString catalogBase();
// Base of the token endpoint (LUMETRA_TOKEN_BASE); empty: no token, so no catalog lookups.
QString tokenBase();
// Base of the product web site (LUMETRA_SITE_BASE); empty: its links are disabled.
QString siteBase();
}
