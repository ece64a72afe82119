// How many times the whole document has been written since the tests
// started, by the editor or by a test: the link sends every call of
// WriteDocument through a counter first, so that no count lives in the editor.
#pragma once

unsigned long long DocumentWrites();
