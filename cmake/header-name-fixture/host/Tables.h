#pragma once
// The host's tables, as the interface names them.
