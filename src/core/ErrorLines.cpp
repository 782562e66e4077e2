/*
 * Defines the category once, since a second definition would break linking.
 */
#include "core/ErrorLines.h"

Q_LOGGING_CATEGORY(lumetraErrors, "lumetra.errors")
