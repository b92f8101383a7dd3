/*
 * Registers the component and gives its message hook an empty body.
 */
#include "net/ServerGeoIndicator.h"

ZEMBLE_REGISTER_COMPONENT(ServerGeoIndicator)

void ServerGeoIndicator::OnServerGeoMsg(int, int, Zemble::Vector3, float, int, int, float, float) {}
