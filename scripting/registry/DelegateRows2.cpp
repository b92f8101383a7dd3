/*
 * Instantiates the row builder for part 1, rows 31 to 60.
 */
#include "scripting/registry/DelegateRowMaker.h"

template void Takrel::detail::AddRowPart<1>(std::vector<Takrel::DelegateFactory::Row>&);
