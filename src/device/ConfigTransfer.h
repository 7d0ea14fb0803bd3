#pragma once
// Moves a whole configuration between the device image of a configuration buffer and the
// unit, block by block under the device symbols of the parameter table, and asks the unit
// what it supports. Each operation opens and closes the link itself, except
// IsSymbolSupported, which needs a link its caller has opened.

#include <cstdint>

#include "device/DeviceLink.h"
#include "device/TransferControl.h"
#include "model/ParameterTable.h"
#include "device/LinkResult.h"

namespace orvo {

class ConfigBuffer;

// kLinkOk, kNoLink or kReadIncomplete (incomplete). The image is cleared and then holds what was received,
// whatever the result, unless the link could not be opened.
LinkResult ReadAll(DeviceLink& link, ConfigBuffer& buffer, const TransferControl& control = {});
// kLinkOk, kNoLink or kWriteIncomplete (incomplete). The PIN block is sent only with `writePin`. `unitLost`, when
// given, tells whether the walk stopped early because the unit no longer answered (unplugged,
// or sending nothing but noise): the unit then holds some of the blocks and not the others.
LinkResult WriteAll(DeviceLink& link, const ConfigBuffer& buffer, bool writePin, const TransferControl& control = {},
             bool* unitLost = nullptr);
// Copies the eight radio transmitter codes of the unit into the image; positions outside
// firstKept..lastKept (counted from 0) get code 0. kLinkOk, kNoLink or kReadIncomplete.
LinkResult ReadRadioCodes(DeviceLink& link, ConfigBuffer& buffer, int firstKept, int lastKept);

// Blocks an older unit may lack: the GPRS server address as text (0x8B) and every block from
// the AGPS switch (0x0610) on in transfer order. Every unit has all the others, so a lone end
// frame in answer to one of them is what is left of a damaged reply, never a lacking block.
bool mayBeLacking(const ParamRow& row);
// A lone end frame is all that is left when the only data frame of a block is lost on the
// way: a block counts as lacking only after this many asks in a row answered so.
constexpr int kAsksBeforeLacking = 3;

enum class SymbolSupport { Supported, NotSupported, NoReply };
// Asks an open link whether the unit knows the block; a lone end frame is asked about again
// (kAsksBeforeLacking in all) before the block counts as lacking, and for a block every unit
// has it is no answer at all.
SymbolSupport probeSymbol(DeviceLink& link, uint8_t symbol);
bool IsSymbolSupported(DeviceLink& link, uint8_t symbol);

// The GPRS server address as text (0x8B); true when no unit answers.
bool SupportsServerText(DeviceLink& link);
// The area-tracking slots (0x90); true when no unit answers.
bool SupportsAreaTracking(DeviceLink& link);
// From the identity reply; false when no unit answers or the reply is not an identity.
bool SupportsManDown(DeviceLink& link);

// Every element of the transfer rows; WriteAll accounts for each of them.
constexpr int kTransferElements = 102;
constexpr int kMinStoredFrames = 86;
constexpr int kMaxStoredFrames = 101;

}  // namespace orvo
