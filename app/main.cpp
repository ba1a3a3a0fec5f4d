/*
 * Starts the game unless parsing gives an exit code, 0 included.
 */
#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::Options options;
    if (int code = app::parseOptions(argc, argv, options); code >= 0)
        return code;
    return app::run(options);
}
