/*
 * Instantiates the row builder for part 4, rows 121 to 150.
 */
#include "scripting/registry/DelegateRowMaker.h"

template void Takrel::detail::AddRowPart<4>(std::vector<Takrel::DelegateFactory::Row>&);
