#include "app/dial_store.h"

#include "controls/clock.h"
#include "controls/pushrod.h"

using zentu::DialHands;
using zentu::PinStates;

DialHands DialStore::Hands(int col, int row) const
{
    const TClock* dial = dials_[col + 1][row + 1];
    return {dial->GetHand(1), dial->GetHand(2)};
}

void DialStore::SetHands(int col, int row, DialHands hands)
{
    dials_[col + 1][row + 1]->SetHands(hands.upper, hands.lower);
}

PinStates DialStore::Pins() const
{
    return {pins_.topLeft->IsUp(), pins_.topRight->IsUp(), pins_.bottomLeft->IsUp(), pins_.bottomRight->IsUp()};
}

void DialStore::SetPins(const PinStates& pins)
{
    pins_.topLeft->SetUp(pins.topLeft);
    pins_.topRight->SetUp(pins.topRight);
    pins_.bottomLeft->SetUp(pins.bottomLeft);
    pins_.bottomRight->SetUp(pins.bottomRight);
}
