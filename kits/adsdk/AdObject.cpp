/*
 * Forwards loads, shows and withdrawals to the network; Destroy sets its flags at once, while the
 * screen is cleared later by a posted task.
 */
#include "kits/adsdk/AdObject.h"

#include "kits/adsdk/AdNetwork.h"

namespace gw {

void AdObject::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    AdNetwork::Instance().Withdraw(*this);
}

void AdObject::RequestLoad(const AdRequest& request) {
    if (!destroyed_) AdNetwork::Instance().Load(shared_from_this(), request.nonPersonalised());
}

void AdObject::RequestShow() {
    if (!destroyed_) AdNetwork::Instance().Show(shared_from_this());
}

} // namespace gw
