#pragma once
// The two ways a unit is reached below the frame level. The system implementations wrap
// hidapi and QSerialPort; the emulated unit offers in-process ones.

#include <QtGlobal>
#include <cstdint>

namespace orvo {

// A HID unit: output reports of 65 bytes (report number 0, then 64 data bytes) and input
// reports of 64 data bytes.
class HidReports {
public:
    virtual ~HidReports() = default;
    // Bytes written (65 for a whole report), or -1.
    virtual int writeReport(const uint8_t* report, int length) = 0;
    // Reads one input report into `buffer` (at most `capacity` bytes): the bytes read (64 for
    // a report), 0 when none came within `timeoutMs`, -1 on an error.
    virtual int readReport(uint8_t* buffer, int capacity, int timeoutMs) = 0;
};

// A serial converter, already set to 115200 baud, 8N1, no flow control.
class SerialBytes {
public:
    virtual ~SerialBytes() = default;
    // Discards whatever the port holds in either direction.
    virtual void purge() = 0;
    // Bytes written within the write time-out, or -1.
    virtual int write(const uint8_t* data, int length) = 0;
    // Waits up to `waitMs` for received bytes, then reads at most `capacity` of them: the
    // number read, 0 when none came. Never returns early without blocking or sleeping.
    virtual int read(uint8_t* buffer, int capacity, int waitMs) = 0;
};

}  // namespace orvo
