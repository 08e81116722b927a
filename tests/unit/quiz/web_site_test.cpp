#include "quiz/web_site.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Each address lies unterminated in a buffer of its own size, so that a read
// past it shows under the sanitizers.
TEST(WebSite, ReadsAnAddressOnlyWhenTheWholeResourceIsOne)
{
    const std::string longest = "https://" + std::string(MAX_WEB_SITE_LENGTH - 8, 'a');
    const struct {
        std::string bytes;
        bool address;
    } cases[] = {
        {"https://www.example.org", true},
        {"http://x", true},
        {"HTTPS://Exemple.fr/caf\xE9?q=\x80", true},
        {longest, true},
        {longest + "a", false},
        {"", false},
        {"www.example.org", false},
        {"ftp://example.org", false},
        {"https://", false},
        {"https:///chemin", false},
        {"https://?q", false},
        {"https://nom@", false},
        {"https://exemple.fr/a b", false},
        {"https://exemple.fr/\xA0", false},
        {"https://exemple.fr/\xAD", false},
        {"https://exemple.fr/\x81", false},
        {"https://exemple.fr\r\n", false},
        {std::string("https://exemple.fr\0x", 20), false},
        {"https://exemple.fr\x7F", false},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> resource(c.bytes.begin(), c.bytes.end());
        char site[TEXT_SIZE];
        memset(site, 'z', sizeof site);
        const bool read =
            ReadWebSite(resource.data(), static_cast<uint32_t>(resource.size()), site);
        EXPECT_EQ(read, c.address) << c.bytes;
        EXPECT_EQ(std::string(site), c.address ? c.bytes : "") << c.bytes;
    }
    char site[TEXT_SIZE];
    EXPECT_FALSE(ReadWebSite(nullptr, 5, site));
}

TEST(WebSite, ShowsTheHostOfAnAddress)
{
    const struct {
        const char* address;
        const char* host;
    } cases[] = {
        {"https://www.ac-lyon.fr/pedagogie/quiz.html", "ac-lyon.fr"},
        {"https://WWW.x/", "x"},
        {"https://www./", "www."},
        {"https://wwwx.fr", "wwwx.fr"},
        {"http://exemple.fr:8080?page=2", "exemple.fr:8080"},
        {"HTTP://exemple.fr#haut", "exemple.fr"},
        {"https://nom:secret@exemple.fr/", "exemple.fr"},
        {"https://ecole.fr/a@b", "ecole.fr"},
        {"www.example.org", "www.example.org"}, // the built-in address has no scheme
    };
    for (const auto& c : cases) {
        char host[TEXT_SIZE];
        WebSiteHost(c.address, host);
        EXPECT_STREQ(host, c.host) << c.address;
    }
}
