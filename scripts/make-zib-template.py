#!/usr/bin/env python3
"""Makes data/DefaultZibImport.N, the configuration a ZIB import starts from.

It takes the shipped default configuration (data/Default.b), sets the values that suit a unit
taken over from a ZIB unit, and lets `orvo convert` (apply and collect, as the editor saves)
write the file, so the template is exactly what the editor itself would write.

usage: scripts/make-zib-template.py BUILD/orvo [OUT]
"""
import pathlib
import struct
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent

# (parameter id, element) -> new data. Element 0 is a single value.
CHANGES = {}
# Each ZIB number becomes two call numbers: the first sends the alarm (SMS/MPTP) and goes on with
# the sequence, the second is the tone call (TT92). The import sets this for numbers A to C from
# their call type; D keeps what stands here.
for pair in range(4):
    CHANGES[(0x0303, 2 * pair + 1)] = bytes([1])
    CHANGES[(0x0305, 2 * pair + 1)] = bytes([1])
    CHANGES[(0x0303, 2 * pair + 2)] = bytes([2])
# The import only ever sets activation bits: the five alarm types that a ZIB file switches on
# start switched off, so the ZIB file alone decides them.
ZIB_ACTIVATION_BITS = (0x00D0, 0x0003)  # first byte bits 4, 6, 7; second byte bits 0, 1


def records(stream):
    at = 2
    while at + 2 <= len(stream):
        length = struct.unpack_from('<H', stream, at)[0]
        if length == 0:
            return
        record_id, index = struct.unpack_from('<HB', stream, at + 2)
        yield at, length, record_id, index
        at += 2 + length


def patched(stream):
    out = bytearray(stream)
    for at, length, record_id, index in records(stream):
        data_at, size = at + 5, length - 3
        if (record_id, index) in CHANGES:
            data = CHANGES[(record_id, index)]
            assert len(data) == size, (hex(record_id), index)
            out[data_at:data_at + size] = data
        if record_id == 0x0204:
            out[data_at] &= ~ZIB_ACTIVATION_BITS[0] & 0xFF
            out[data_at + 1] &= ~ZIB_ACTIVATION_BITS[1] & 0xFF
    return bytes(out)


def main():
    orvo = sys.argv[1]
    target = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / 'data' / 'DefaultZibImport.N'
    with tempfile.TemporaryDirectory() as folder:
        source = pathlib.Path(folder) / 'zib-template.Orvo'
        source.write_bytes(patched((ROOT / 'data' / 'Default.b').read_bytes()))
        subprocess.run([orvo, 'convert', str(source), '-o', str(target)], check=True)


if __name__ == '__main__':
    main()
