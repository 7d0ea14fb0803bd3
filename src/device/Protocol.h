#pragma once
// The unit's protocol in numbers: the request codes, the reply codes, the block symbols and the
// record ids the link itself deals in. The program and the emulated unit both take them from
// here, so the two sides cannot drift apart.

#include <cstdint>

namespace orvo::protocol {

// Requests (the first payload byte of a frame to the unit).
inline constexpr uint8_t kWriteSingle = 0x01;     // symbol, then the block's bytes
inline constexpr uint8_t kWriteElement = 0x02;    // symbol, element, then its bytes
inline constexpr uint8_t kReadBlock = 0x03;       // symbol
inline constexpr uint8_t kIdentityRequest = 0x13;
inline constexpr uint8_t kFactoryResetRequest = 0x15;
inline constexpr uint8_t kRebootRequest = 0x16;
inline constexpr uint8_t kLearningRequest = 0x20;  // radio learning on (kLearningOn) or off
inline constexpr uint8_t kLearningOn = 0x03;
inline constexpr uint8_t kLearningOff = 0x00;
inline constexpr uint8_t kClockRequest = 0x25;

// Replies (the first payload byte of a frame from the unit).
inline constexpr uint8_t kAck = 0xFF;
inline constexpr uint8_t kRefused = 0xFE;
inline constexpr uint8_t kIdentityReply = 0x3D;  // '=', then the identity text
inline constexpr uint8_t kCodeFrame = 0x47;      // a radio code learnt

// Block symbols that the link asks for by name.
inline constexpr uint8_t kPinSymbol = 0x04;
inline constexpr uint8_t kContrastSymbol = 0x82;
inline constexpr uint8_t kServerTextSymbol = 0x8B;   // known to units with a server name
inline constexpr uint8_t kAreaTrackingSymbol = 0x90; // known to units with area tracking

// Record ids that the transfer treats apart.
inline constexpr uint16_t kTransmitterCode = 0x0101;
inline constexpr uint16_t kPin = 0x0501;
inline constexpr uint16_t kServerIp = 0x0605;
inline constexpr uint16_t kAgps = 0x0610;
inline constexpr uint16_t kServerText = 0x0611;
inline constexpr uint16_t kSimpleTracking = 0x0631;
inline constexpr uint16_t kRadioPositions = 0xF001;
inline constexpr uint16_t kAreaTrackingSlots = 0xF004;

}  // namespace orvo::protocol
