/*
 * Pins the exact bytes of a multipart/form-data body and the headers that go with it. Each test
 * fills a form, calls getBody and compares the result with a string built here from the form's own
 * random boundary. The headers can be read only after the body has been built, because
 * Content-Length depends on it. Text values have their line ends rewritten, while file contents
 * pass through untouched.
 */
#include "engine/core/error_route.h"
#include "game/modu/multipart_form_data.h"
#include "modu_fixture.h"
#include "support/fixture_file.h"

#include <fstream>

namespace {

using game::MultipartFormData;

const std::string CRLF = "\r\n";

// Gives the delimiter line and header of one text field, up to and including the blank line. The
// caller adds the value and the line end after it.
std::string part(const std::string& b, const std::string& name) {
    return "--" + b + CRLF + "Content-Disposition: form-data; name=\"" + name + "\"" + CRLF + CRLF;
}

// A header that is absent comes back as an empty string, so the comparison in the test fails with
// a readable message. Call it after getBody, as getHeaders throws before that.
std::string header(MultipartFormData& f, const std::string& name) {
    for (auto& [k, v] : f.getHeaders())
        if (k == name) return v;
    return "";
}

class MultipartTest : public modu_test::ModuTest {};

TEST_F(MultipartTest, BoundaryIsFreshEachTime) {
    MultipartFormData a, b;
    // Five characters of "MPFD-" and 40 hex digits make 45. Other tests rely on this length for
    // their byte counts.
    EXPECT_EQ(a.boundary().size(), 45u);
    EXPECT_TRUE(a.boundary().starts_with("MPFD-"));
    EXPECT_EQ(a.boundary().find_first_not_of("0123456789abcdef", 5), std::string::npos);
    EXPECT_NE(a.boundary(), b.boundary());
}

TEST_F(MultipartTest, AnEmptyBodyIs57Bytes) {
    MultipartFormData f;
    const std::string body = f.getBody();
    EXPECT_EQ(body, CRLF + CRLF + CRLF + "--" + f.boundary() + "--" + CRLF);
    // Three line ends are 6 bytes, then 2 dashes, 45 of boundary, 2 dashes and a closing line end
    // of 2: 6 + 2 + 45 + 2 + 2 = 57.
    EXPECT_EQ(body.size(), 57u);
    EXPECT_EQ(header(f, "Content-Length"), "57");
    EXPECT_EQ(header(f, "Content-Type"), "multipart/form-data; boundary=" + f.boundary());
    EXPECT_EQ(header(f, "MIME-Version"), "1.0");
}

TEST_F(MultipartTest, TwoFieldsAsInTheWorkedExample) {
    MultipartFormData f;
    f.addField("a", std::string("1"));
    f.addField("b", std::string("x"));
    const auto& B = f.boundary();
    EXPECT_EQ(f.getBody(), CRLF + CRLF + part(B, "a") + "1" + CRLF + part(B, "b") + "x" + CRLF + "--" + B + "--" + CRLF);
}

TEST_F(MultipartTest, LineEndsInValues) {
    // One value and its expected form in the body. The flag says whether the field is the last
    // one, because CR LF is treated differently there.
    struct Case {
        const char* what;
        std::string value;
        bool last;
        std::string written;
    };
    const Case cases[] = {
        {"CR LF in the last value is removed", "x\r\ny", true, "xy"},
        {"CR LF in an earlier value stays", "x\r\ny", false, "x\r\ny"},
        {"LF anywhere becomes CR LF (last)", "x\ny", true, "x\r\ny"},
        {"LF anywhere becomes CR LF (earlier)", "x\ny", false, "x\r\ny"},
        {"a lone CR becomes CR LF", "x\ry", false, "x\r\ny"},
        {"LF CR counts as one line end", "x\n\ry", false, "x\r\ny"},
        {"UTF-8 passes unchanged", "しばらく", true, "しばらく"},
    };
    for (const auto& c : cases) {
        MultipartFormData f;
        f.addField("v", c.value);
        // A second field after "v" is what makes "v" an earlier value; without it "v" is the last
        // one.
        if (!c.last) f.addField("z", std::string("end"));
        const auto& B = f.boundary();
        const std::string expected = CRLF + CRLF + part(B, "v") + c.written +
                                     (c.last ? "" : CRLF + part(B, "z") + "end") + CRLF + "--" + B + "--" + CRLF;
        EXPECT_EQ(f.getBody(), expected) << c.what;
    }
}

TEST_F(MultipartTest, NumbersAndAMissingLastValue) {
    MultipartFormData f;
    f.addField("height", 1136.0);
    f.addField("ver", 1.08);
    // A field without a value still gets its delimiter and header, followed by empty content. The
    // whole number 1136.0 is written without a decimal point.
    f.addField("none", std::monostate{});
    const auto& B = f.boundary();
    EXPECT_EQ(f.getBody(), CRLF + CRLF + part(B, "height") + "1136" + CRLF + part(B, "ver") + "1.08" + CRLF +
                               part(B, "none") + CRLF + "--" + B + "--" + CRLF);
}

TEST_F(MultipartTest, FilesAreSentAsRawBytes) {
    const auto path = host.folder() / "shot.bin";
    // The length 6 is given explicitly because the data holds a zero byte; built from the bare
    // literal, the string would stop after "\r" with 4 bytes. The lone LF and CR must also come
    // out as they are.
    test::writeFixture(path, std::string("a\nb\r\0c", 6));
    MultipartFormData f;
    f.addFile("photo", path, "image/png", "shot.png");
    f.addField("k", std::string("v"));
    const auto& B = f.boundary();
    const std::string expected = CRLF + CRLF + "--" + B + CRLF +
                                 "Content-Disposition: form-data; name=\"photo\"; filename=\"shot.png\"" + CRLF +
                                 "Content-Type: image/png" + CRLF + "Content-Transfer-Encoding: binary" + CRLF + CRLF +
                                 std::string("a\nb\r\0c", 6) + CRLF + part(B, "k") + "v" + CRLF + "--" + B + "--" + CRLF;
    EXPECT_EQ(f.getBody(), expected);
}

TEST_F(MultipartTest, AssertionsAndOtherIntents) {
    MultipartFormData f;
    EXPECT_THROW(f.getHeaders(), eng::ScriptError);
    // An unknown intent is still counted as an element, as the toString check shows, though the
    // body keeps the size of an empty form.
    f.add("other", "x", std::string("y"));  // writes nothing
    EXPECT_EQ(f.getBody().size(), 57u);
    EXPECT_EQ(f.toString(), "MultipartFormData [elementCount:1, headerCount:0]");

    MultipartFormData g;
    // Adding a file that does not exist is accepted; the failure comes only when getBody needs its
    // contents.
    g.addFile("f", host.folder() / "missing.bin", "text/plain", "m.txt");
    EXPECT_THROW(g.getBody(), eng::ScriptError);
}

} // namespace
