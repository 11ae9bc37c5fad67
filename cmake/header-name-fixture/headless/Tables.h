#pragma once
// The in-memory tables, under the same name as the interface's header.
