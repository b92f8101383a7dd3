/*
 * Instantiates the row builder for part 5, rows 151 and up.
 */
#include "scripting/registry/DelegateRowMaker.h"

template void Takrel::detail::AddRowPart<5>(std::vector<Takrel::DelegateFactory::Row>&);
