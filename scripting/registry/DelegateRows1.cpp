/*
 * Instantiates the row builder for part 0, rows 1 to 30.
 */
#include "scripting/registry/DelegateRowMaker.h"

template void Takrel::detail::AddRowPart<0>(std::vector<Takrel::DelegateFactory::Row>&);
