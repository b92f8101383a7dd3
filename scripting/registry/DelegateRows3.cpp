/*
 * Instantiates the row builder for part 2, rows 61 to 90.
 */
#include "scripting/registry/DelegateRowMaker.h"

template void Takrel::detail::AddRowPart<2>(std::vector<Takrel::DelegateFactory::Row>&);
