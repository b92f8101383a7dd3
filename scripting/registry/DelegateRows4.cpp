/*
 * Instantiates the row builder for part 3, rows 91 to 120.
 */
#include "scripting/registry/DelegateRowMaker.h"

template void Takrel::detail::AddRowPart<3>(std::vector<Takrel::DelegateFactory::Row>&);
