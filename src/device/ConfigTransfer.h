#pragma once
// Moves a whole configuration between the device image of a configuration buffer and the
// unit, block by block under the device symbols of the parameter table, and asks the unit
// what it supports. Each operation opens and closes the link itself, except
// IsSymbolSupported, which needs a link its caller has opened.

#include <cstdint>

#include "device/DeviceLink.h"
#include "device/TransferControl.h"

namespace orvo {

class ConfigBuffer;

// 0, 1 (no link) or 4 (incomplete). The image is cleared and then holds what was received,
// whatever the result, unless the link could not be opened.
int ReadAll(DeviceLink& link, ConfigBuffer& buffer, const TransferControl& control = {});
// 0, 1 (no link) or 5 (incomplete). The PIN block is sent only with `writePin`.
int WriteAll(DeviceLink& link, const ConfigBuffer& buffer, bool writePin, const TransferControl& control = {});
// Copies the eight radio transmitter codes of the unit into the image; positions outside
// firstKept..lastKept (counted from 0) get code 0. 0, 1 or 4.
int ReadRadioCodes(DeviceLink& link, ConfigBuffer& buffer, int firstKept, int lastKept);

enum class SymbolSupport { Supported, NotSupported, NoReply };
// Asks an open link whether the unit knows the block; a lone end frame is asked about once
// more before the block counts as lacking.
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
