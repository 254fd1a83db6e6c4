#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TStream;

// The value kinds of a component stream. Each named value is its name (one length byte, then the
// bytes) followed by one kind byte and the value; a zero length byte ends a list of values.
enum class TValueType : std::uint8_t {
    vaNull = 0,       // end of a list
    vaInt32 = 1,      // signed 32-bit, little-endian
    vaString = 2,     // 32-bit length, then the bytes
    vaIdent = 3,      // an enumeration value by name: 32-bit length, then the bytes
    vaBinary = 4,     // 32-bit length, then the block
    vaCollection = 5, // items, each vaItem and a list of values; vaNull ends the collection
    vaItem = 6,
};

// What TReader and TWriter have in common: the hook through which an object declares its extra stored
// blocks. The reader calls read when it meets the block; the writer calls write when hasData is true.
class TFiler {
public:
    using StreamProc = std::function<void(TStream&)>;

    virtual ~TFiler() = default;
    virtual void DefineBinaryProperty(const std::string& name, const StreamProc& read,
                                      const StreamProc& write, bool hasData) = 0;
};

// The first bytes of every component stream of ours.
inline constexpr char ComponentStreamSignature[4] = {'T', 'K', 'C', '1'};
