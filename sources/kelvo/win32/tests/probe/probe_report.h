// How a probe module talks to the test program that loaded kelvo.dll: the
// test program exports kelvoProbeReport, and the probe calls it on every
// entry point with its file's stem ("BETA4"), the entry point's name and
// arguments, its parameter block, and the result it is about to return,
// which the test may change. Without the export the probe runs alone.
#pragma once
#include <cstdint>
#include "kelvo.h"

#define PROBE_REPORT_EXPORT "kelvoProbeReport"
typedef void (*ProbeReportProc)(const char *stem, const char *entry, uint32_t first, uint32_t second,
                                FXPARAMS *params, uint32_t *result);
