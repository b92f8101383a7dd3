// This program counts its allocations (support/AllocationCount.h).
#include "support/CountingNew.inc"
