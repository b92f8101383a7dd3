/*
 * Registers the cell component without listing its callback as a field.
 */
#include "ui/ListViewCell.h"

ZEMBLE_REGISTER_COMPONENT(ListViewCell)
