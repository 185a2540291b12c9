/*
 * Defines the timing category, whose warning threshold silences info marks by default.
 */
#include "core/program/timing_log.h"

Q_LOGGING_CATEGORY(lcTiming, "velmora.timing", QtWarningMsg)
