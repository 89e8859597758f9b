/*
 * Runs a program in a forked child and returns its exit status together with its standard output
 * and standard error, gathered through one pipe.
 */
#include "childprocess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

TChildResult RunChild(const std::vector<std::string>& argv)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {-1, "pipe failed"};
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return {-1, "fork failed"};
    }
    if (pid == 0) {
        // Both streams go to the pipe's write end, so their output interleaves in the order it was
        // written.
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // When exec fails, perror's message goes into the pipe and the child exits with status
        // 127.
        std::perror(args[0]);
        std::_Exit(127);
    }
    // Closing the parent's write end lets read reach end of file once the child exits.
    close(pipeEnds[1]);
    TChildResult result{-1, {}};
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        result.Output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    return result;
}
