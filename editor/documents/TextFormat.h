// The one reader and writer core of the editor's text formats: documents,
// level files and animated-texture templates. Numbers are decimal tokens each
// followed by one blank; names stand on lines of their own behind a marker
// character; the files are 8-bit Windows-1251 text while the program works in
// UTF-8, so names are converted on the way out and back in.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>

// ---------------------------------------------------------------------------
// Shared constants of the text formats

// Readers take a name line into a 200-byte buffer with its terminating zero,
// so a name holds at most this many bytes once encoded.
constexpr int kMaxNameBytes = 199;

// The marker before an ordinary name and before a joint's name.
inline constexpr char kNameMarker = '!';
inline constexpr char kJointNameMarker = '@';

// Line ends as written; readers accept this or a bare LF.
inline constexpr char kLineEnd[] = "\r\n";

// Significant digits of the first double of a file and of every later one.
constexpr int kFirstDoubleDigits = 6;
constexpr int kLaterDoubleDigits = 15;

// A double token is read from at most this many characters.
constexpr int kMaxDoubleChars = 28;

// ---------------------------------------------------------------------------
// Names

// True when `utf8` can be written as a name and read back unchanged:
// Windows-1251-encodable, at most kMaxNameBytes once encoded, no line break.
bool IsStorableName(const std::string& utf8);

// Why `utf8` cannot be stored as a name, in Russian for a message box; empty
// when IsStorableName(utf8) holds.
std::string UnstorableNameReason(const std::string& utf8);

// The check where a name or path that will be saved is entered or chosen:
// true when it is storable, otherwise shows a stop box naming the problem and
// returns false, and the caller keeps the previous value.
bool CheckStorableName(const std::string& utf8);

// ---------------------------------------------------------------------------
// TextWriter: appends tokens to a byte buffer. It never fails half-way: a
// non-finite double or an unencodable name is written as best it can and
// recorded, and the caller that commits the buffer to a file checks Fault()
// first (a save refuses rather than write a file no reader could take).

class TextWriter {
public:
    enum class Problem { None, NonFiniteNumber, UnstorableName };

    explicit TextWriter(std::string& out) : m_out(out) {}

    void Int(int v);
    void Unsigned(unsigned v);
    // kFirstDoubleDigits for the first double this writer writes, then
    // kLaterDoubleDigits, in the "C" locale's %g form.
    void Double(double v);
    // The marker, the name in Windows-1251 and a line end. A line end that
    // must precede it is the caller's to write.
    void NameLine(char marker, const std::string& utf8Name);
    void LineEnd();

    // False once a non-finite double was written.
    bool Finite() const { return m_problem != Problem::NonFiniteNumber; }
    // The first problem met, or None.
    Problem Fault() const { return m_problem; }
    // Byte offset in the buffer where that problem was met.
    std::size_t FaultOffset() const { return m_faultOffset; }

    std::string& Buffer() { return m_out; }

private:
    // A name as last written: a document names the same few textures, and
    // "Нет текстуры", on every point, so each is encoded once.
    struct EncodedName {
        std::string utf8;
        std::string cp1251;  // what was encodable of it
        bool storable = true;  // as the empty name, which a fresh entry holds
    };
    // A point's own texture and "Нет текстуры" take turns.
    static constexpr int kRememberedNames = 2;

    void Record(Problem p, std::size_t offset);
    const EncodedName& Encoded(const std::string& utf8Name);

    std::string& m_out;
    EncodedName m_names[kRememberedNames];
    int m_nextName = 0;
    bool m_firstDoubleWritten = false;
    Problem m_problem = Problem::None;
    std::size_t m_faultOffset = 0;
};

// A name line's Windows-1251 bytes in UTF-8.
std::string NameToUtf8(std::string_view cp1251);

// The token Double would write for `v` with `digits` significant digits,
// without the trailing blank (exposed for tests and the benchmark).
std::string FormatDouble(double v, int digits);

// ---------------------------------------------------------------------------
// TextReader: takes tokens from a byte buffer (which must outlive it). It
// never throws: the first bad token puts it into an error state, which keeps
// the byte offset and a reason; from then on every read returns 0 or "".

class TextReader {
public:
    explicit TextReader(std::string_view bytes) : m_bytes(bytes) {}
    explicit TextReader(const char* text) : m_bytes(text) {}
    // The reader keeps a view: a temporary buffer would be gone before the
    // first read.
    explicit TextReader(std::string&&) = delete;

    // Skip white space (blanks, tabs, CR, LF), then read one number like
    // stream extraction: an optional sign and decimal digits; out of the
    // int's range is an error.
    int Int();
    unsigned Unsigned();
    // Skip white space, then read a decimal double of at most kMaxDoubleChars
    // characters; both "1e-05" and "1e-005" exponents are accepted. Infinity
    // and NaN texts are errors.
    double Double();
    // Skip white space including line ends, take one character as the marker
    // without checking it, then the rest of the line (CR LF or LF, or the end
    // of the buffer) as the name, converted to UTF-8. A line of more than
    // kMaxNameBytes bytes is an error. `marker`, when given, receives the
    // marker character.
    std::string Name(char* marker = nullptr);
    // Name's line as it stands in the buffer, in Windows-1251, for a reader
    // that keeps its own table of names; empty after an error.
    std::string_view NameBytes(char* marker = nullptr);

    // True when only white space is left.
    bool AtEnd();

    bool Failed() const { return m_failed; }
    // Offset of the first bad token and what was wrong with it (Russian, for
    // the reader's message box); valid once Failed().
    std::size_t ErrorOffset() const { return m_errorOffset; }
    const std::string& ErrorReason() const { return m_errorReason; }
    // Where the next read starts.
    std::size_t Offset() const { return m_pos; }

private:
    // A name line as last read, a view into the buffer: the same few names
    // stand on every point, so each is decoded once.
    struct DecodedName {
        std::string_view cp1251;
        std::string utf8;  // the empty name, which a fresh entry holds
    };
    // "Нет текстуры" and the textures of the polygons in turn.
    static constexpr int kRememberedNames = 4;

    void SkipSpace();
    void Fail(std::size_t offset, const char* reason);
    bool ReadInteger(long long& v, long long lo, long long hi);
    // Double's reading of every token but the common one; kept out of line
    // so that the common one stays short.
    [[gnu::noinline]] double UncommonDouble(std::size_t start);
    // The value of a double token from_chars did not take whole, or an error.
    double OutOfRangeDouble(std::size_t start, std::size_t first, std::size_t end, std::errc ec);
    const std::string& Decoded(std::string_view cp1251);

    std::string_view m_bytes;
    DecodedName m_names[kRememberedNames];
    int m_nextName = 0;
    std::size_t m_pos = 0;
    bool m_failed = false;
    std::size_t m_errorOffset = 0;
    std::string m_errorReason;
};
