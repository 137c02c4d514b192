#include "server/rules/default_stock.hpp"

namespace zelvane::server {

// Fields: id, name, picture, price text, unlock level, tile scale, booster scale x and y.
// The booster-screen halves ("-0", "-1", the daily pack's too) are named "test" so that the
// inventory makes no collection button of them; special packs carry "Pack" in their name for
// the specials page, in the order "901" to "905" that its tiles count by; the news line shows
// the rarest special pack.
std::string_view default_stock_text() {
  return R"stock(# Zelvane pack list
001\Velmora Rise\vrell/packs/001.png\$8\1\0.69\0.8\1.127273
001-0\test\vrell/packs/001-0.png\$8\1
001-1\test\vrell/packs/001-1.png\$8\1
002\Quorin Flux\vrell/packs/002.png\$9\1\0.69\0.8\1.127273
002-0\test\vrell/packs/002-0.png\$9\1
002-1\test\vrell/packs/002-1.png\$9\1
003\Dravel Crown\vrell/packs/003.png\$10\3\1\0.8\1.127273
003-0\test\vrell/packs/003-0.png\$10\3
003-1\test\vrell/packs/003-1.png\$10\3
004\Pelvoss Gate\vrell/packs/004.png\$12\5\0.69\0.8\1.127273
004-0\test\vrell/packs/004-0.png\$12\5
004-1\test\vrell/packs/004-1.png\$12\5
005\Oluma Reach\vrell/packs/005.png\$18\8\0.69\0.8\1.127273
005-0\test\vrell/packs/005-0.png\$18\8
005-1\test\vrell/packs/005-1.png\$18\8
006\Grenvik Origin\vrell/packs/006.png\$150\20\0.65\0.8\1.127273
006-0\test\vrell/packs/006-0.png\$150\20
006-1\test\vrell/packs/006-1.png\$150\20
007\Harrow Mire\vrell/packs/007.png\$30\12\0.65\0.65\1
007-0\test\vrell/packs/007-0.png\$30\12
007-1\test\vrell/packs/007-1.png\$30\12
901-\Zibo Pack\vrell/packs/901-.png\FREE\5\1\0.8\1.127273
902-\Lumo Pack\vrell/packs/902-.png\FREE\10\1\0.8\1.127273
903-\Kirro Pack\vrell/packs/903-.png\FREE\20\1\0.8\1.127273
904-\Vorn Pack\vrell/packs/904-.png\FREE\50\1\0.8\1.127273
905-\Tolmo Pack\vrell/packs/905-.png\FREE\100\1\0.8\1.127273
901-0\test\vrell/packs/901-0.png\FREE\5
901-1\test\vrell/packs/901-1.png\FREE\5
902-0\test\vrell/packs/902-0.png\FREE\10
902-1\test\vrell/packs/902-1.png\FREE\10
903-0\test\vrell/packs/903-0.png\FREE\20
903-1\test\vrell/packs/903-1.png\FREE\20
904-0\test\vrell/packs/904-0.png\FREE\50
904-1\test\vrell/packs/904-1.png\FREE\50
905-0\test\vrell/packs/905-0.png\FREE\100
905-1\test\vrell/packs/905-1.png\FREE\100
999-0\test\vrell/packs/999-0.png\FREE\1
999-1\test\vrell/packs/999-1.png\FREE\1
news-1\news\vrell/packs/905-.png\Three daily packs wait for you every day.\1
)stock";
}

} // namespace zelvane::server
